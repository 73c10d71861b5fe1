#include "setup_core/controls/date_time_value.h"

#include "platform/uefi/services.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "setup_core/ifr/ifr_offsets.h"
#include "setup_core/ifr/ifr_walk.h"
#include "setup_core/variables/variable_cache.h"

namespace {

struct FieldRange {
  uint8_t last;
  uint8_t fallback;
};
constexpr FieldRange kMonths = {12, 1};
constexpr FieldRange kDays = {31, 1};
constexpr FieldRange kHours = {23, 0};
constexpr FieldRange kMinutesOrSeconds = {59, 0};

uint8_t KeepInRange(uint8_t wanted, uint8_t current, FieldRange range) {
  if (wanted <= range.last) return wanted;
  return current <= range.last ? current : range.fallback;
}

template <typename Stored>
EFI_STATUS Load(const CONTROL_RECORD& control, Stored& value) {
  return GetVariableValue(control.variable_index, GetIfrVarOffset(control), sizeof(value), &value);
}

template <typename Stored>
EFI_STATUS Store(const CONTROL_RECORD& control, const Stored& value) {
  return SetVariableValue(control.variable_index, GetIfrVarOffset(control), sizeof(value), &value);
}

EFI_STATUS GetFromVariable(const CONTROL_RECORD& control, EFI_TIME* time) {
  if (control.kind == CONTROL_KIND_DATE) {
    EFI_HII_DATE date{};
    const EFI_STATUS status = Load(control, date);
    time->Year = date.Year;
    time->Month = date.Month;
    time->Day = date.Day;
    return status;
  }
  EFI_HII_TIME stored{};
  const EFI_STATUS status = Load(control, stored);
  time->Hour = stored.Hour;
  time->Minute = stored.Minute;
  time->Second = stored.Second;
  return status;
}

EFI_STATUS SetInVariable(const CONTROL_RECORD& control, const EFI_TIME& time) {
  EFI_TIME current{};
  GetFromVariable(control, &current);
  if (control.kind == CONTROL_KIND_DATE) {
    return Store(control, EFI_HII_DATE{time.Year, KeepInRange(time.Month, current.Month, kMonths),
                                       KeepInRange(time.Day, current.Day, kDays)});
  }
  return Store(control, EFI_HII_TIME{KeepInRange(time.Hour, current.Hour, kHours),
                                     KeepInRange(time.Minute, current.Minute, kMinutesOrSeconds),
                                     KeepInRange(time.Second, current.Second, kMinutesOrSeconds)});
}

}  // namespace

DateTimeStorage GetDateTimeStorage(const CONTROL_RECORD& control) {
  if (!control.opcode) return DateTimeStorage::kClock;
  return static_cast<DateTimeStorage>(IfrField<uint8_t>(control.opcode, ifr_offset::kTypeFlags) &
                                      EFI_QF_STORAGE);
}

EFI_STATUS GetDateTimeValue(const CONTROL_RECORD& control, EFI_TIME* time) {
  switch (GetDateTimeStorage(control)) {
    case DateTimeStorage::kVariable:
      return GetFromVariable(control, time);
    case DateTimeStorage::kClock:
      return gRT->GetTime(time, nullptr);
    case DateTimeStorage::kWakeupTimer: {
      bool enabled, pending;
      return gRT->GetWakeupTime(&enabled, &pending, time);
    }
    default:
      return EFI_UNSUPPORTED;
  }
}

EFI_STATUS SetDateTimeValue(const CONTROL_RECORD& control, const EFI_TIME& time) {
  switch (GetDateTimeStorage(control)) {
    case DateTimeStorage::kVariable:
      return SetInVariable(control, time);
    case DateTimeStorage::kClock:
      return gRT->SetTime(&time);
    case DateTimeStorage::kWakeupTimer:
      return gRT->SetWakeupTime(true, &time);
    default:
      return EFI_UNSUPPORTED;
  }
}
