#include "board/monitor/fan_controller.h"

#include <algorithm>
#include <cstring>

#include "board/board.h"
#include "board/hardware/hardware_bus.h"
#include "board/log.h"
#include "platform/event.h"
#include "platform/protocol.h"
#include "platform/protocols/hardware_monitor.h"
#include "platform/variable.h"
#include "platform/variables/fans.h"
#include "platform/variables/setup.h"

namespace board {
namespace {

using Registers = FanChannelRegisters;

constexpr int kFullDuty = 255;
constexpr int kCpuFanTopRpm = 2600;
constexpr int kChassisFanTopRpm = 1500;
constexpr FAN_CALIBRATE_DATA kLeastDutyPercent = {18, 24};

// The chip keeps its programming while the board has standby power, so across a reset; the
// board keeps that in a variable of its own. A power cut is a new state folder.
constexpr char16_t kProgrammingName[] = u"FanChipRegisters";  // of kBoardVariableGuid

uint8_t banks[3][256];
uint32_t pins[2];
ScopedEvent calibration_request;

uint8_t& At(Registers::Register place) { return banks[place.bank][place.number]; }

EFI_STATUS EFIAPI Read(uint8_t bank, uint8_t number, uint8_t* value) {
  if (bank >= std::size(banks)) return EFI_INVALID_PARAMETER;
  *value = At({bank, number});
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Write(uint8_t bank, uint8_t number, uint8_t value) {
  if (bank >= std::size(banks)) return EFI_INVALID_PARAMETER;
  Log("fan controller: %d:%02X=%02X", bank, number, value);
  if (At({bank, number}) == value) return EFI_SUCCESS;
  At({bank, number}) = value;
  WriteNvram(kProgrammingName, kBoardVariableGuid, kStoredBootVariable, BytesOf(banks));
  return EFI_SUCCESS;
}

HwmAccessProtocol access = {Read, Write};

int Duty(const Registers& at, int degrees) {
  const auto rise = [&](Registers::Register from, Registers::Register slope) {
    return std::max(degrees - At(from), 0) * (At(slope) & Registers::kSlopeBits) / 8;
  };
  if (At(at.stop_temperature) < Registers::kEnable && degrees < At(at.stop_temperature)) return 0;
  if (degrees >= At(at.full_temperature)) return kFullDuty;
  const int extra =
      At(at.extra_slope) & Registers::kEnable ? rise(at.break_temperature, at.extra_slope) : 0;
  return std::min(At(at.start_duty) + rise(at.start_temperature, at.slope) + extra, kFullDuty);
}

// The chip's own curve when it first has power, which holds until the setup programs another.
void PowerOn(Fan fan) {
  const Registers at{static_cast<int>(fan)};
  At(at.stop_temperature) = Registers::kEnable;
  At(at.start_temperature) = 20;
  At(at.full_temperature) = 75;
  At(at.start_duty) = 60;
  At(at.slope) = 28;
}

FanCalibration CalibrationOf(const FAN_SETTINGS& fan) {
  return fan.control_mode == FanControlMode::kDc ? FanCalibration::kDc : FanCalibration::kPwm;
}

void EFIAPI Calibrate(EFI_EVENT, void*) {
  const auto fans = ReadNvramAs<FAN_SETTINGS_VARIABLE>(kFanSettingsName, kSetupVariableGuid)
                        .value_or(FAN_SETTINGS_VARIABLE{});
  const FAN_CALIBRATE_FLAG done = {CalibrationOf(fans.cpu), CalibrationOf(fans.chassis)};
  WriteNvram(kFanCalibrateDataName, kFanCalibrateDataGuid, kStoredBootVariable,
             BytesOf(kLeastDutyPercent));
  WriteNvram(kFanCalibrateFlagName, kSetupVariableGuid, kStoredBootVariable, BytesOf(done));
  Log("fan controller: calibrated");
}

void ClaimPins(uint64_t address, uint32_t& value) {
  ClaimRegisters(HardwareSpace::kMemory, address, sizeof(value),
                 {.read = [&value](uint64_t, size_t) { return value; },
                  .write = [&value](uint64_t, size_t, uint64_t written) { value = written; }});
}

}  // namespace

void InstallFanController() {
  if (const auto kept = ReadNvram(kProgrammingName, kBoardVariableGuid);
      kept && kept->size() == sizeof(banks)) {
    std::memcpy(banks, kept->data(), sizeof(banks));
  } else {
    PowerOn(Fan::kCpu);
    PowerOn(Fan::kChassis);
  }
  ClaimPins(kFanPinOutputAddress, pins[0]);
  ClaimPins(kFanPinDirectionAddress, pins[1]);
  InstallProtocol(&access);
  calibration_request = ScopedEvent::OnProtocol(kFanCalibrationSignalGuid, Calibrate);
  const HWM_FEATURES_VARIABLE features = {.cpu_fan_pwm = 1, .chassis_fan_pwm = 1};
  if (!ReadNvram(kHwmFeaturesName, kSetupVariableGuid))
    WriteNvram(kHwmFeaturesName, kSetupVariableGuid, kVolatileBootVariable, BytesOf(features));
}

int32_t FanRpm(Fan fan, int degrees) {
  return Duty({static_cast<int>(fan)}, degrees) *
         (fan == Fan::kCpu ? kCpuFanTopRpm : kChassisFanTopRpm) / kFullDuty;
}

}  // namespace board
