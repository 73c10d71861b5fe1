/*
 * Keeps two template records for each fan, one for DC and one for PWM, and a copy of the one in
 * use in gActiveFanRecords. LoadFanRecords fills the templates from the setup and calibration
 * variables, copies the right one for each fan and publishes the copies. SelectFanControlMode
 * swaps the copy for the other template, while ApplyFanProfile changes the cached settings, the
 * records and the chip together. As the active records are copies, a change that must outlast a
 * switch of mode has to reach the template too.
 */
#include "front_end/fans/fan_records.h"

#include <algorithm>

#include "front_end/fans/fan_programming.h"
#include "front_end/setup_access/setup_access.h"
#include "platform/hardware.h"
#include "platform/protocol.h"
#include "platform/variable.h"

// Published by address, so whatever is written here later is what other drivers then read. The
// index is the fan's id less kCpuFanId.
FanRecordsProtocol gActiveFanRecords;

namespace {

constexpr int kFullDuty = 255;
constexpr int kHighestManualTemperature = 75;
constexpr int kManualPointDistance = 5;
// Least duties for a fan without a matching calibration, out of 255: 51 is 20 percent and 153 is
// 60 percent.
constexpr uint32_t kLeastDcDuty = 51;
constexpr uint32_t kLeastPwmDuty = 153;

constexpr FanCurve kFullSpeedCurve = {{0, 100, 100, 100, 100},
                                      {kFullDuty, kFullDuty, kFullDuty, kFullDuty, kFullDuty}};

// Gives a record that has only its full-speed curve; LoadCurves fills in the others. Only the
// chassis fan under PWM may be turned off.
constexpr FanRecord Template(uint32_t fan_id, FanDrive mode) {
  const bool is_pwm = mode == FanDrive::kPwm;
  return {.fan_id = fan_id,
          .control_mode = mode,
          .fan_off_capable = is_pwm && fan_id == kChassisFanId,
          .full_speed = kFullSpeedCurve,
          .minimum_duty = is_pwm ? kLeastPwmDuty : kLeastDcDuty};
}

// Both drives are kept ready, so that a switch of mode needs no new reading of the variables.
struct FanTemplates {
  FanRecord& For(bool is_pwm) { return is_pwm ? pwm : dc; }

  FanRecord dc;
  FanRecord pwm;
};

FanTemplates gFanRecordTemplates[kFanCount] = {
    {Template(kCpuFanId, FanDrive::kDc), Template(kCpuFanId, FanDrive::kPwm)},
    {Template(kChassisFanId, FanDrive::kDc), Template(kChassisFanId, FanDrive::kPwm)},
};

bool IsFan(uint32_t fan_id) { return fan_id == kCpuFanId || fan_id == kChassisFanId; }
// The id is not checked here or in ActiveRecordOf, so a caller with an id from outside must ask
// IsFan first.
FanTemplates& TemplatesOf(uint32_t fan_id) { return gFanRecordTemplates[fan_id - kCpuFanId]; }
FanRecord& ActiveRecordOf(uint32_t fan_id) { return gActiveFanRecords[fan_id - kCpuFanId]; }

// Works for any type with `dc` and `pwm` members of one type. It returns a reference, so the
// chosen member can also be assigned to.
template <typename Pair>
auto& Pick(Pair& pair, bool is_pwm) {
  return is_pwm ? pair.pwm : pair.dc;
}

// What the variables say of one fan.
struct FanSources {
  // The curves and settings are references into the cached variables, so this must not be kept
  // beyond the load.
  const FAN_SETTINGS& settings;
  const FAN_STANDARD_CURVE& dc;
  const FAN_STANDARD_CURVE& pwm;
  bool can_use_pwm;
  FanCalibration calibration;
  uint8_t calibrated_percent;
};

// Shifts the temperatures and leaves the duties alone. With an offset of 5, a point at 50 degrees
// moves to 45 for sign -1, so the fan speeds up earlier, and to 55 for sign 1. Points beyond the
// stored duties get full duty.
FanCurve PresetCurve(const FAN_STANDARD_CURVE& standard, const uint8_t (&offsets)[kFanCurvePoints],
                     int sign) {
  FanCurve curve{};
  for (size_t i = 0; i < kFanCurvePoints; ++i) {
    curve.x[i] = standard.temperatures[i] + sign * offsets[i];
    curve.y[i] = i < std::size(standard.duties) ? standard.duties[i] : kFullDuty;
  }
  return curve;
}

// Needs the record's minimum_duty and base_temperature to be set already, as they make point 0 of
// the manual curve.
void LoadCurves(FanRecord& record, const FanSources& fan, const FAN_CONFIG_VARIABLE& config,
                bool is_pwm) {
  const FAN_STANDARD_CURVE& standard = Pick(fan, is_pwm);
  record.standard = PresetCurve(standard, {}, 0);
  record.turbo =
      PresetCurve(standard, is_pwm ? config.turbo_offsets_pwm : config.turbo_offsets_dc, -1);
  record.silent =
      PresetCurve(standard, is_pwm ? config.silent_offsets_pwm : config.silent_offsets_dc, 1);

  const FAN_SETTINGS& settings = fan.settings;
  const auto base = static_cast<int>(record.base_temperature);
  // The user's settings supply points 1 to 3. The upper point is shared by both drives, while the
  // lower and middle ones are stored for each drive.
  record.manual = {
      {base, Pick(settings.lower_temperature, is_pwm), Pick(settings.middle_temperature, is_pwm),
       settings.upper_temperature, kHighestManualTemperature},
      {static_cast<int>(record.minimum_duty), DutyFromPercent(Pick(settings.lower_duty, is_pwm)),
       DutyFromPercent(Pick(settings.middle_duty, is_pwm)), DutyFromPercent(settings.upper_duty),
       kFullDuty}};
  // The stored temperatures may be out of order or out of range, so they are put right before
  // anything uses them.
  ClampManualFanCurve(record.manual, kHighestManualTemperature, base);
}

void LoadFan(uint32_t fan_id, const FanSources& fan, const FAN_CONFIG_VARIABLE& config) {
  const FanControlMode mode = fan.settings.control_mode;
  // A mode up to kAuto follows what the fan can do. Modes above it, other than kPwm, count as DC.
  const bool uses_pwm =
      mode == FanControlMode::kPwm || (mode <= FanControlMode::kAuto && fan.can_use_pwm);
  // A calibration holds only for the drive it was measured with; otherwise the fixed least duty is
  // used.
  const bool is_calibrated =
      fan.calibration == (uses_pwm ? FanCalibration::kPwm : FanCalibration::kDc);
  FanTemplates& templates = TemplatesOf(fan_id);
  // Must come before the loop, where LoadCurves reads it. The template of the other drive keeps
  // the least duty it had.
  templates.For(uses_pwm).minimum_duty = is_calibrated ? DutyFromPercent(fan.calibrated_percent)
                                         : uses_pwm    ? kLeastPwmDuty
                                                       : kLeastDcDuty;

  for (const bool is_pwm : {false, true}) {
    FanRecord& record = templates.For(is_pwm);
    record.profile = mode == FanControlMode::kFullSpeed
                         ? FanProfile::kFullSpeed
                         : static_cast<FanProfile>(fan.settings.profile);
    if (fan_id == kCpuFanId) record.control_mode = FanDrive::kNotSwitchable;
    record.fan_off = record.fan_off_capable ? fan.settings.fan_off : 0;
    LoadCurves(record, fan, config, is_pwm);
  }
  ActiveRecordOf(fan_id) = templates.For(uses_pwm);
}

// The reverse of the manual part of LoadCurves: points 1 to 3 go back as percentages, and the
// fixed end points are not stored. An upper duty below the least one is stored as 100 percent, not
// raised to the least.
void StoreManualCurve(FAN_SETTINGS& settings, const FanCurve& curve, int least_duty, bool is_pwm) {
  Pick(settings.lower_temperature, is_pwm) = curve.x[1];
  Pick(settings.middle_temperature, is_pwm) = curve.x[2];
  settings.upper_temperature = std::min(curve.x[3], kHighestManualTemperature);
  Pick(settings.lower_duty, is_pwm) = PercentFromDuty(std::max(curve.y[1], least_duty));
  Pick(settings.middle_duty, is_pwm) = PercentFromDuty(curve.y[2]);
  settings.upper_duty = curve.y[3] < least_duty ? 100 : std::min(PercentFromDuty(curve.y[3]), 100);
}

}  // namespace

FAN_SETTINGS_VARIABLE* CachedFanSettings() {
  return FindCachedVariableAs<FAN_SETTINGS_VARIABLE>(kFanSettingsName, kSetupVariableGuid);
}

void LoadFanRecords() {
  const FAN_SETTINGS_VARIABLE* settings = CachedFanSettings();
  const auto* config =
      FindCachedVariableAs<FAN_CONFIG_VARIABLE>(kFanConfigName, kSetupVariableGuid);
  if (!settings || !config) {
    // Until a load has succeeded, these templates hold only the full-speed curve. The return also
    // skips the publishing below.
    gActiveFanRecords = {TemplatesOf(kCpuFanId).dc, TemplatesOf(kChassisFanId).dc};
    return;
  }
  const auto measured =
      ReadNvramAs<FAN_CALIBRATE_DATA>(kFanCalibrateDataName, kFanCalibrateDataGuid);
  // The flag counts only together with measured data, so that a flag alone cannot make a missing
  // percentage the least duty.
  const auto flags =
      measured ? ReadNvramAs<FAN_CALIBRATE_FLAG>(kFanCalibrateFlagName, kSetupVariableGuid)
               : std::nullopt;
  const auto least = measured.value_or(FAN_CALIBRATE_DATA{});
  const auto calibration = flags.value_or(FAN_CALIBRATE_FLAG{});
  const auto features = ReadNvramAs<HWM_FEATURES_VARIABLE>(kHwmFeaturesName, kSetupVariableGuid)
                            .value_or(HWM_FEATURES_VARIABLE{});

  LoadFan(kCpuFanId,
          {settings->cpu, config->cpu_dc, config->cpu_pwm, features.cpu_fan_pwm == 1,
           calibration.cpu, least.cpu_minimum_duty},
          *config);
  LoadFan(kChassisFanId,
          {settings->chassis, config->chassis_dc, config->chassis_pwm,
           features.chassis_fan_pwm == 1, calibration.chassis, least.chassis_minimum_duty},
          *config);

  EFI_HANDLE handle = nullptr;
  InstallProtocol(handle, gActiveFanRecords.data(), kFanRecordsProtocolGuid);
}

// Only the chassis fan has a pin to switch; for the CPU fan just the record changes.
void SelectFanControlMode(uint32_t fan_id, FanDrive mode) {
  if (!IsFan(fan_id)) return;
  if (fan_id == kChassisFanId && mode == FanDrive::kDc) {
    WriteMmio32(kFanPinOutputAddress, ReadMmio32(kFanPinOutputAddress) & ~kChassisFanPwmBit);
  } else if (fan_id == kChassisFanId && mode == FanDrive::kPwm) {
    // The output level is set before the direction bit is cleared, so it is already in place when
    // the direction changes.
    WriteMmio32(kFanPinOutputAddress, ReadMmio32(kFanPinOutputAddress) | kChassisFanPwmBit);
    WriteMmio32(kFanPinDirectionAddress, ReadMmio32(kFanPinDirectionAddress) & ~kChassisFanPwmBit);
  }
  // Replaces the whole active record, including its profile and fan_off, with what the template
  // holds.
  ActiveRecordOf(fan_id) = TemplatesOf(fan_id).For(mode == FanDrive::kPwm);
}

void ApplyFanProfile(uint32_t fan_id, FanProfile profile, const FanCurve& manual, FanDrive mode,
                     bool fan_off) {
  FAN_SETTINGS_VARIABLE* fans = CachedFanSettings();
  if (!fans || !IsFan(fan_id)) return;
  const bool is_cpu = fan_id == kCpuFanId;
  // The CPU fan is then driven as DC, and its template must say so, because Program reads
  // control_mode to choose the two-slope curve.
  if (is_cpu && mode == FanDrive::kNotSwitchable)
    TemplatesOf(fan_id).dc.control_mode = mode = FanDrive::kDc;
  const bool is_pwm = mode != FanDrive::kDc;
  FAN_SETTINGS& settings = is_cpu ? fans->cpu : fans->chassis;
  FanRecord& record = TemplatesOf(fan_id).For(is_pwm);
  FanRecord& active = ActiveRecordOf(fan_id);

  active.profile = profile;
  settings.control_mode = profile == FanProfile::kFullSpeed ? FanControlMode::kFullSpeed
                          : is_pwm                          ? FanControlMode::kPwm
                                                            : FanControlMode::kDc;
  // Full speed is kept in control_mode alone, so the profile chosen before it stays stored.
  if (profile < FanProfile::kFullSpeed) settings.profile = static_cast<FanProfileSetting>(profile);
  if (profile == FanProfile::kManual) {
    // Written to both: the chip is programmed from the template, while other drivers read the
    // active record.
    record.manual = active.manual = manual;
    StoreManualCurve(settings, manual, static_cast<int>(active.minimum_duty), is_pwm);
    if (!is_cpu && is_pwm) settings.fan_off = active.fan_off = fan_off;
  }

  // Without the chip's protocol the choice is still stored, but no register is written.
  const auto* chip = LocateProtocol<HwmAccessProtocol>();
  if (chip && is_cpu) ProgramCpuFanProfile(*chip, record, profile);
  if (chip && !is_cpu) ProgramChassisFanProfile(*chip, record, profile, is_pwm && fan_off);
}

// First raises the points to their least distance from `base`, then lowers them from the top down.
// With base 40 and highest 75, points 1 to 4 at 70, 60, 80, 75 become 55, 60, 75, 75. Points 3 and
// 4 may meet. `highest` must be at least 10 above `base`, or the lowering can push point 1 below
// it. The duties are not touched.
void ClampManualFanCurve(FanCurve& curve, int highest, int base) {
  auto& x = curve.x;
  x[0] = base;
  for (int i = 1; i < int{kFanCurvePoints}; ++i)
    x[i] = std::max(x[i], base + kManualPointDistance * (i - 1));
  x[4] = std::min(x[4], highest);
  x[3] = std::min(x[3], x[4]);
  x[2] = std::min(x[2], x[3] - kManualPointDistance);
  x[1] = std::min(x[1], x[2] - kManualPointDistance);
}

// A duty step is finer than a percent, so whole percentages from 0 to 100 survive the way to a
// duty and back: 60 gives 153, and 153 gives 60.
int DutyFromPercent(int percent) { return ScaleRounded(percent, kFullDuty, 100); }

int PercentFromDuty(int duty) { return ScaleRounded(duty, 100, kFullDuty); }
