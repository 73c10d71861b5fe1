#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/bytes.h"
#include "text_ui/color_scheme.h"
#include "text_ui/text_object.h"

// What the controls of a page's main frame have in common: a prompt on the left, perhaps a value
// at gValueColumn, the form's conditions, and the way a change reaches the store and the driver.
class FORM_CONTROL_OBJECT : public CONTROL_OBJECT {
 public:
  explicit FORM_CONTROL_OBJECT(const COLOR_SCHEME& colors) : colors_(colors) {}

  EFI_STATUS Initialize(const CONTROL_RECORD& record) override;

  // EFI_UNSUPPORTED while a condition hides the control.
  EFI_STATUS Draw() override;

  // A greyed or hidden control refuses the focus.
  EFI_STATUS SetFocus(bool focus) override;

  // The lines of the prompt beside a value.
  size_t GetControlHeight(const FRAME_DESCRIPTOR& frame) override;

 protected:
  // Draws a control that is shown or greyed.
  virtual EFI_STATUS DrawContents() = 0;

  bool is_read_only() const { return record_.has_flag(kControlReadOnly); }
  // As of the last Draw.
  bool greyed() const { return greyed_; }
  std::u16string Prompt() const;

  // The screen column of the value, and the cells from there to the control's right edge.
  size_t ValueColumn() const { return column_ + value_column_; }
  size_t ValueCells() const;
  // The cells for a value when the control is measured in a frame.
  size_t ValueCells(const FRAME_DESCRIPTOR& frame) const;
  // The cells for the prompt beside a value, when the control is measured in a frame.
  size_t PromptCells(const FRAME_DESCRIPTOR& frame) const;

  // By focus and greying.
  uint8_t PromptColors() const;
  uint8_t ValueColors() const;

  // Draws a text from the control's first row: cut in a control of one row, else wrapped.
  void DrawText(size_t column, size_t cells, std::u16string_view text, uint8_t colors) const;
  // Draws the prompt, or a text in its place, in the room that a value leaves it.
  void DrawPrompt(uint8_t colors) const { DrawPrompt(colors, Prompt()); }
  void DrawPrompt(uint8_t colors, std::u16string_view prompt) const;

  // The command of a key, or of a click inside the control.
  KeyAction CommandOf(const ACTION_OBJECT& action) const;

  // For a timer action: reads the value from its store again when that is due, but not while the
  // user is changing something on the page.
  EFI_STATUS RefreshValueWhenDue();

  EFI_STATUS ReadValue(ByteSpan value, bool use_defaults = false) const;
  // Stores the value and tells the driver. Returns the driver's answer.
  EFI_STATUS ChangeValue(ConstByteSpan value);
  // Success for a control that is not interactive.
  EFI_STATUS NotifyDriver() const;

  const COLOR_SCHEME colors_;
  uint16_t prompt_id_ = 0;

 private:
  const size_t value_column_ = gValueColumn;
  bool greyed_ = false;
};

// The rows that a text takes when wrapped to that many cells; at least 1.
size_t CountRows(std::u16string_view text, size_t cells);
