// The fans' curves, made from the setup variables, and the applying of a choice.
#pragma once

#include <array>

#include "platform/protocols/fan_record.h"
#include "platform/variables/fans.h"

inline constexpr size_t kFanCount = 2;

// For each fan, in the order of their ids, the record of the way in which it is driven. Other
// drivers find these records under kFanRecordsProtocolGuid.
using FanRecordsProtocol = std::array<FanRecord, kFanCount>;
extern FanRecordsProtocol gActiveFanRecords;

// The working "ArvoFan"; null when there is none.
FAN_SETTINGS_VARIABLE* CachedFanSettings();

// Makes the records anew and publishes them. Without the two fan variables they have no curves.
void LoadFanRecords();

// Switches the fan's header, and makes the record of that mode the active one. Anything but PWM
// counts as DC.
void SelectFanControlMode(uint32_t fan_id, FanDrive mode);

// Stores the choice in the working "ArvoFan" and programs the chip at once.
void ApplyFanProfile(uint32_t fan_id, FanProfile profile, const FanCurve& manual, FanDrive mode,
                     bool fan_off);

// Keeps the temperatures in order, five degrees apart and between `base` and `highest`.
void ClampManualFanCurve(FanCurve& curve, int highest, int base);

int DutyFromPercent(int percent);
int PercentFromDuty(int duty);

// value * numerator / denominator, with a half rounded up.
constexpr int ScaleRounded(int value, int numerator, int denominator) {
  return (2 * value * numerator + denominator) / (2 * denominator);
}
