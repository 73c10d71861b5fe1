#pragma once

#include <cstddef>
#include <cstdint>

#include "text_ui/browser/controls/form_control.h"

// The three fields of a date or a time. Tab and Enter go to the next field, "+" and "-" step it,
// and typed digits are shifted in from the right and stored when the field is left.
class CLOCK_FIELDS_OBJECT : public FORM_CONTROL_OBJECT {
 public:
  using FORM_CONTROL_OBJECT::FORM_CONTROL_OBJECT;

  EFI_STATUS HandleAction(ACTION_OBJECT& action) override;
  EFI_STATUS SetFocus(bool focus) override;

 protected:
  static constexpr size_t kFieldCount = 3;

  virtual size_t DigitsOf(size_t field) const = 0;
  virtual unsigned GetField(const EFI_TIME& value, size_t field) const = 0;
  virtual void SetField(EFI_TIME& value, size_t field, unsigned number) const = 0;
  // Steps the selected field of `value` and writes the value.
  virtual void StepField(EFI_TIME& value, bool up) = 0;
  // Stores the digits that are pending, if any.
  virtual void CommitDateTimeField();

  EFI_TIME ReadTime() const;
  bool WriteTime(const EFI_TIME& value) const;
  uint8_t PlainColors() const;
  // Draws the fields from that column, with one separator between each two.
  void DrawFields(size_t column, const EFI_TIME& value) const;

  size_t selected_field_ = 0;

 private:
  KeyAction FieldCommandOf(const ACTION_OBJECT& action) const;
  EFI_STATUS HandleCommand(const ACTION_OBJECT& action);
  void TypeDigit(unsigned digit);

  unsigned digits_ = 0;  // The selected field while it is being edited.
};

// The neighbour of `number` among first..last, wrapping round at both ends.
constexpr unsigned StepAround(unsigned number, bool up, unsigned first, unsigned last) {
  if (up) return number >= last ? first : number + 1;
  return number <= first ? last : number - 1;
}
