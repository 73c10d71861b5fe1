// Fan settings. Temperatures are in degrees Celsius. Unless a GUID is given, it is that of "Setup".
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/variables/setup.h"

inline constexpr char16_t kFanSettingsName[] = u"ArvoFan";

enum class FanControlMode : uint8_t { kFullSpeed = 0, kAuto = 1, kPwm = 2, kDc = 3 };
enum class FanProfileSetting : uint8_t { kStandard = 0, kSilent = 1, kTurbo = 2, kManual = 3 };

// A value that is kept apart for the two ways of driving a fan.
struct FAN_MODE_PAIR {
  uint8_t dc;
  uint8_t pwm;
};

// The points are those of the manual profile, with duties in percent.
struct FAN_SETTINGS {
  FanControlMode control_mode;
  FanProfileSetting profile;
  uint8_t reserved[2];
  uint8_t speed_low_limit;  // (value + 1) * 100 RPM
  uint8_t upper_temperature;
  uint8_t upper_duty;
  FAN_MODE_PAIR middle_temperature;
  FAN_MODE_PAIR middle_duty;
  FAN_MODE_PAIR lower_temperature;
  FAN_MODE_PAIR lower_duty;
  uint8_t fan_off;  // the chassis fan may stop below the lower temperature
  uint8_t reserved16[2];
};

struct FAN_SETTINGS_VARIABLE {
  FAN_SETTINGS cpu;
  FAN_SETTINGS chassis;
};
static_assert(offsetof(FAN_SETTINGS_VARIABLE, chassis) == 18);
static_assert(sizeof(FAN_SETTINGS_VARIABLE) == 36);

inline constexpr char16_t kFanConfigName[] = u"ArvoFanConfig";

struct FAN_STANDARD_CURVE {
  uint8_t temperatures[5];
  uint8_t duties[4];  // 0 to 255; the last point is always full speed
};

struct FAN_CONFIG_VARIABLE {
  FAN_STANDARD_CURVE cpu_dc;
  FAN_STANDARD_CURVE cpu_pwm;
  FAN_STANDARD_CURVE chassis_dc;
  FAN_STANDARD_CURVE chassis_pwm;
  uint8_t turbo_offsets_dc[5];  // subtracted from the standard temperatures
  uint8_t turbo_offsets_pwm[5];
  uint8_t silent_offsets_dc[5];  // added to them
  uint8_t silent_offsets_pwm[5];
};
static_assert(sizeof(FAN_CONFIG_VARIABLE) == 56);

inline constexpr char16_t kFanCalibrateDataName[] = u"FanCalibrateData";
inline constexpr EFI_GUID kFanCalibrateDataGuid = "948343AC-A700-4FAB-91C1-AC27C16A0CC3"_guid;

// The lowest duty, in percent, at which each fan still turns.
struct FAN_CALIBRATE_DATA {
  uint8_t cpu_minimum_duty;
  uint8_t chassis_minimum_duty;
};

inline constexpr char16_t kFanCalibrateFlagName[] = u"FanCalibrateFlag";

enum class FanCalibration : uint32_t { kNone = 0, kPwm = 1, kDc = 2 };

struct FAN_CALIBRATE_FLAG {
  FanCalibration cpu;
  FanCalibration chassis;
};

inline constexpr char16_t kHwmFeaturesName[] = u"SetupHWMFeatures";

struct HWM_FEATURES_VARIABLE {
  uint8_t cpu_fan_pwm;  // 1 when the fan can be driven by PWM
  uint8_t reserved1;
  uint8_t chassis_fan_pwm;
  uint8_t reserved3[4];
};
static_assert(sizeof(HWM_FEATURES_VARIABLE) == 7);
