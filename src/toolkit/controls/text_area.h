#pragma once

#include "toolkit/controls/text_field.h"

// A field for up to nine lines of text, with a caret. It reports nothing: the text goes into its
// data when it loses the focus, unless it was emptied.
class CTextArea final : public CTextField {
 public:
  explicit CTextArea(CWidget* parent);

  size_t GetCaret() const { return caret_; }

  void ApplyAttributes(AttributeList attributes) override;
  void UpdateVisualState() override;
  bool OnKey(KeyAction action) override;
  void OnClick(const PointerEvent& event) override;
  void OnPointerReleasedElsewhere(const PointerEvent& event) override;
  void OnFocusIn() override;
  void OnFocusOut() override;

 private:
  void ShowValue() override;
  void ShowEditText();
  void ShowCaret(bool shown);
  void MoveCaretLine(KeyAction direction);
  void PlaceCaretAt(int x, int y);
  bool TypeCharacter();
  void Insert(char16_t character);
  size_t CountLines() const;

  size_t caret_ = 0;
};
