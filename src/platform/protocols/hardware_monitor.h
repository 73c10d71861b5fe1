// The board's sensors, and the registers of the chip that reads them and drives the fans.
#pragma once

#include "platform/uefi/base.h"

enum class SensorId : uint16_t {
  kNone = 0,
  kCpuTemperature = 0x92D,
  kBoardTemperature = 0x92F,
  kCpuFan = 0x931,
  kChassisFan = 0x933,
  kCoreVoltage = 0x935,
  kRail3V3 = 0x937,
  kRail5V = 0x939,
  kRail12V = 0x93B,
};

struct HARDWARE_MONITOR_PROTOCOL {
  static constexpr EFI_GUID kGuid = "4F52A445-7682-45AB-CEB2-152E0C2DB4E6"_guid;

  using Reader = int32_t(EFIAPI*)(SensorId);

  Reader TenthsOfDegree;
  Reader Millivolts;
  Reader Rpm;
};

struct HwmAccessProtocol {
  static constexpr EFI_GUID kGuid = "6903637D-EDB3-4B98-A0C3-D4AC7E878BC3"_guid;

  EFI_STATUS(EFIAPI* Read)(uint8_t bank, uint8_t number, uint8_t* value);
  EFI_STATUS(EFIAPI* Write)(uint8_t bank, uint8_t number, uint8_t value);
};

// Installed with a null interface to have the fans calibrated. The listener has written the
// calibration variables when the installation returns.
inline constexpr EFI_GUID kFanCalibrationSignalGuid = "11E1E16E-6536-45B2-B4BD-1BD92C0516DC"_guid;

// The pins of the chassis fan's header; the bit chooses between DC and PWM.
inline constexpr uint64_t kFanPinOutputAddress = 0xFEC30000;
inline constexpr uint64_t kFanPinDirectionAddress = 0xFEC30008;
inline constexpr uint32_t kChassisFanPwmBit = 1 << 3;

// The registers of one smart-fan channel, 1 for the CPU fan and 2 for the chassis fan. Temperatures
// are in degrees, duties run to 255, and slopes are eighths of a duty step for each degree.
struct FanChannelRegisters {
  struct Register {
    uint8_t bank;
    uint8_t number;
  };

  static constexpr Register kLatch = {0, 0x0A};
  // In `mode`, kLatch and `extra_slope`; in `stop_temperature` it means "never".
  static constexpr uint8_t kEnable = 0x80;
  static constexpr uint8_t kSlopeBits = 0x7F;

  constexpr Register Main(int offset) const {
    return {0, static_cast<uint8_t>(0x60 + 8 * (channel - 1) + offset)};
  }
  constexpr Register Segment(int offset) const {
    return {2, static_cast<uint8_t>(0x10 + 16 * (channel - 1) + offset)};
  }

  int channel;
  Register mode = {0, static_cast<uint8_t>(0x14 + channel)};
  Register stop_temperature = Main(0);
  Register start_temperature = Main(1);
  Register full_temperature = Main(2);
  Register start_duty = Main(3);
  Register slope = Main(4);
  Register hysteresis = Main(5);
  Register break_temperature = Segment(0);
  Register extra_slope = Segment(1);
  Register segment_source = Segment(3);
  Register third_slope = Segment(5);
  Register fourth_slope = Segment(9);
};
