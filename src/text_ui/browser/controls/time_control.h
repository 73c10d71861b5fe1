#pragma once

#include "text_ui/browser/controls/clock_fields.h"

// A time, shown as [hh:mm:ss].
class TIME_OBJECT : public CLOCK_FIELDS_OBJECT {
 public:
  using CLOCK_FIELDS_OBJECT::CLOCK_FIELDS_OBJECT;

 private:
  EFI_STATUS DrawContents() override;
  size_t DigitsOf(size_t) const override { return 2; }
  unsigned GetField(const EFI_TIME& value, size_t field) const override;
  void SetField(EFI_TIME& value, size_t field, unsigned number) const override;
  void StepField(EFI_TIME& value, bool up) override;
  void IncrementTimeField(EFI_TIME& value) const;
  void DecrementTimeField(EFI_TIME& value) const;

  EFI_TIME shown_{};  // Stands still while a field is being edited.
};
