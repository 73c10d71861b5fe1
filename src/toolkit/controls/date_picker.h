#pragma once

#include "toolkit/controls/picker.h"

// Edits the day, the month and the year. The day is left alone when the other two change.
class CDatePicker final : public CPicker {
 public:
  explicit CDatePicker(CWidget* parent);

 private:
  FieldValues ReadFields(const EFI_TIME& time) const override;
  void WriteFields(const FieldValues& values, EFI_TIME& time) const override;
  FieldRule RuleOf(size_t field, const FieldValues& values) const override;
};
