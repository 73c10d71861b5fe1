#pragma once

#include "toolkit/controls/picker.h"

// Edits the hour, the minute and the second.
class CTimePicker final : public CPicker {
 public:
  explicit CTimePicker(CWidget* parent);

 private:
  FieldValues ReadFields(const EFI_TIME& time) const override;
  void WriteFields(const FieldValues& values, EFI_TIME& time) const override;
  FieldRule RuleOf(size_t field, const FieldValues& values) const override;
};
