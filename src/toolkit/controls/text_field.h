#pragma once

#include <optional>
#include <string>

#include "toolkit/controls/interactive_control.h"
#include "toolkit/values/number_limits.h"

// What the edit box and the text area share: a value as text, a copy of it that is being edited,
// and the lengths that the value record allows. The text may be a password, so it is wiped before
// its memory is freed.
class CTextField : public CInteractiveControl {
 public:
  ~CTextField() override;

  CTextLabel* GetLabel() const { return label_; }

  void ApplyAttributes(AttributeList attributes) override;
  // Takes the lengths from the record, which must have been given before.
  void SetValueKind(ValueType kind) override;
  void SetData(ValueData data) override;
  CWidget* GetContentWidget() override;
  void OnWidthChanged() override { ResizeLabel(*label_, Axis::kHorizontal); }
  void OnHeightChanged() override { ResizeLabel(*label_, Axis::kVertical); }

 protected:
  explicit CTextField(CWidget* parent);

  // Puts a value that has just been set on the label.
  virtual void ShowValue() = 0;

  // Nothing unless the value is a number with a range.
  std::optional<NumberLimits> Limits() const;
  bool IsFull() const { return !edit_ || edit_->size() >= lengths_.maximum_length; }
  // Starts the edit text again from the value's.
  void RestoreEditText();
  // A release on the keyboard's own window leaves it up.
  static void HideKeyboardUnlessPressed();
  static void WipeText(std::u16string& text);

  std::optional<std::u16string> shown_;  // The value as it was last set or committed.
  std::optional<std::u16string> edit_;   // Absent while nothing can be typed.
  TextLimits lengths_;
  DisplayBase base_ = DisplayBase::kSignedDecimal;

 private:
  void WipeTexts();

  CTextLabel* label_;
};
