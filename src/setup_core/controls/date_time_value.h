// Date and time controls, whose value lies in a variable, the clock or the wake-up timer.
#pragma once

#include "setup_core/data/records.h"

enum class DateTimeStorage : uint8_t {
  kVariable = 0x00,
  kClock = 0x10,
  kWakeupTimer = 0x20,
  kUnsupported = 0x30,
};

// A control without an opcode shows the clock.
DateTimeStorage GetDateTimeStorage(const CONTROL_RECORD& control);

// From a variable, only the date fields or only the time fields are filled.
EFI_STATUS GetDateTimeValue(const CONTROL_RECORD& control, EFI_TIME* time);

// In a variable, a field that is out of range keeps its current value.
EFI_STATUS SetDateTimeValue(const CONTROL_RECORD& control, const EFI_TIME& time);
