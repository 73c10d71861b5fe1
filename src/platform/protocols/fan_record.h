// A fan's profiles, as the board's fan driver and the setup exchange them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/base.h"

inline constexpr size_t kFanCurvePoints = 5;

// Temperatures in degrees Celsius and duties from 0 to 255. The copies that the charts hold are in
// pixels instead.
struct FanCurve {
  int32_t x[kFanCurvePoints];
  int32_t y[kFanCurvePoints];

  bool operator==(const FanCurve&) const = default;
};

enum class FanProfile : uint32_t {
  kStandard = 0,
  kSilent = 1,
  kTurbo = 2,
  kManual = 3,
  kFullSpeed = 4
};

enum class FanDrive : uint32_t { kDc = 0, kPwm = 1, kNotSwitchable = 2 };

struct FanRecord {
  // Null for an unknown profile.
  const FanCurve* CurveOf(FanProfile which) const {
    const FanCurve* const curves[] = {&standard, &silent, &turbo, &manual, &full_speed};
    return which <= FanProfile::kFullSpeed ? curves[static_cast<size_t>(which)] : nullptr;
  }

  uint32_t fan_id;
  FanProfile profile;
  FanDrive control_mode;
  uint8_t fan_off_capable;
  uint8_t fan_off;  // The fan stands still below the first inner point of the manual curve.
  uint8_t reserved[2];
  FanCurve standard;
  FanCurve turbo;
  FanCurve silent;
  FanCurve full_speed;
  FanCurve manual;
  uint32_t base_temperature;
  uint32_t minimum_duty;
};
static_assert(offsetof(FanRecord, standard) == 16 && offsetof(FanRecord, manual) == 176);
static_assert(sizeof(FanRecord) == 224);

inline constexpr uint32_t kCpuFanId = 14;
inline constexpr uint32_t kChassisFanId = 15;

// The interface is the active record of each fan, in the order of their ids.
inline constexpr EFI_GUID kFanRecordsProtocolGuid = "668A01C6-3A88-4C0A-9152-A1B83FB84196"_guid;
