#pragma once

#include "text_ui/browser/controls/clock_fields.h"

// A date, shown as [Weekday mm/dd/yyyy]. After PatchRefreshHandlers it draws nothing, and typed
// digits are never stored.
class DATE_OBJECT : public CLOCK_FIELDS_OBJECT {
 public:
  using CLOCK_FIELDS_OBJECT::CLOCK_FIELDS_OBJECT;

  EFI_STATUS Draw() override;

 private:
  EFI_STATUS DrawContents() override;
  size_t DigitsOf(size_t field) const override;
  unsigned GetField(const EFI_TIME& value, size_t field) const override;
  void SetField(EFI_TIME& value, size_t field, unsigned number) const override;
  void StepField(EFI_TIME& value, bool up) override;
  void CommitDateTimeField() override;

  void StepAroundRange(EFI_TIME& value, bool up) const;
  // Both write the stepped date, and fall back to one that the store accepts.
  void IncrementDateField(EFI_TIME& value) const;
  void DecrementDateField(EFI_TIME& value) const;
};
