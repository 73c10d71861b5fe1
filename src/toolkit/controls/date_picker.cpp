#include "toolkit/controls/date_picker.h"

#include "support/days_in_month.h"

namespace {

enum DateField : size_t { kDay, kMonth, kYear };

constexpr int kMonths = 12;
constexpr int kFirstYear = 1990;
constexpr int kLastYear = 2100;

}  // namespace

CDatePicker::CDatePicker(CWidget* parent) : CPicker(parent, kOpaqueWhite) {}

CPicker::FieldValues CDatePicker::ReadFields(const EFI_TIME& time) const {
  return {time.Day, time.Month, time.Year};
}

void CDatePicker::WriteFields(const FieldValues& values, EFI_TIME& time) const {
  time.Day = static_cast<uint8_t>(values[kDay]);
  time.Month = static_cast<uint8_t>(values[kMonth]);
  time.Year = static_cast<uint16_t>(values[kYear]);
}

CPicker::FieldRule CDatePicker::RuleOf(size_t field, const FieldValues& values) const {
  if (field == kDay) return {1, DaysInMonth(values[kYear], values[kMonth]), u" %02d "};
  if (field == kMonth) return {1, kMonths, u" %02d "};
  return {kFirstYear, kLastYear, u"%04d"};
}
