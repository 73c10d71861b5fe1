#pragma once

#include "toolkit/controls/text_field.h"

// Other drivers read this word. Bit 0 ('+') or bit 1 ('-') would be set while a text committed
// because of that sign; a text takes signs as characters, so that never happens and the word
// stays 0, as it is at any other time.
extern uint64_t gEditKeyFlags;

// What the owner of a password field puts in place of a character to refuse it; 0 does the same.
inline constexpr char16_t kRejectedCharacter = 0x2000;

// A one-line field for a number, a text or a password, edited at its end.
//
// It reports kEditing before a change, and kActivated with the committed value: a uint64_t, or
// maximum length + 1 UTF-16 units padded with zeros. A password field also reports each key under
// its KeyAction, with a pointer to the char16_t, which the owner may change.
class CEditBox final : public CTextField {
 public:
  explicit CEditBox(CWidget* parent);

  void ApplyAttributes(AttributeList attributes) override;
  void UpdateVisualState() override;
  bool OnKey(KeyAction action) override;
  void OnClick(const PointerEvent& event) override;
  void OnPointerReleasedElsewhere(const PointerEvent& event) override;
  void OnFocusIn() override;
  void OnFocusOut() override;
  void OnWidthChanged() override;

  // Whether the field shows only a part of its text, which is then cut with an ellipsis.
  bool IsCut() const;
  // The text that the field holds: the one being typed, else the value's. Empty for a password.
  std::u16string_view WholeText() const;

 private:
  bool IsPassword() const { return GetValueKind() == ValueType::kPasswordText; }
  bool IsText() const { return GetValueKind() == ValueType::kText; }

  void ShowValue() override;
  void ShowEditText();
  void ShowCurrentText();
  void ShowLine(std::u16string_view text);

  bool HandleKey(KeyAction action);
  bool HandleSign(KeyAction action);
  bool Backspace();
  bool TypeCharacter(KeyAction action);
  bool TypePasswordCharacter(KeyAction action, char16_t character);
  void Append(char16_t character);
  void StepValue(KeyAction action);
  void ReplaceNumber(uint64_t value);

  bool Commit();
  bool CommitPassword();
  void CommitNumber();
  void CommitIfDue();
  void ReportText();

  bool commit_at_once_ = false;
  bool modified_ = false;
};
