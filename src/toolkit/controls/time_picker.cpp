#include "toolkit/controls/time_picker.h"

namespace {

enum TimeField : size_t { kHour, kMinute, kSecond };

constexpr int kLastHour = 23;
constexpr int kLastMinuteOrSecond = 59;

}  // namespace

CTimePicker::CTimePicker(CWidget* parent) : CPicker(parent, kDefaultTextColor) {}

CPicker::FieldValues CTimePicker::ReadFields(const EFI_TIME& time) const {
  return {time.Hour, time.Minute, time.Second};
}

void CTimePicker::WriteFields(const FieldValues& values, EFI_TIME& time) const {
  time.Hour = static_cast<uint8_t>(values[kHour]);
  time.Minute = static_cast<uint8_t>(values[kMinute]);
  time.Second = static_cast<uint8_t>(values[kSecond]);
}

CPicker::FieldRule CTimePicker::RuleOf(size_t field, const FieldValues&) const {
  return {0, field == kHour ? kLastHour : kLastMinuteOrSecond,
          field == kSecond ? u"%02d" : u" %02d "};
}
