#pragma once

#include "platform/uefi/base.h"

enum class SensorChannel : uint32_t {
  kCpuMhz = 0,
  kBaseClock = 1,  // In tenths of a MHz.
  kCpuRatio = 2,   // In thousandths.
  kCoreMillivolts = 3,
  kCpuDegrees = 4,
  kBoardDegrees = 5,
  kMemoryMhz = 7,
  kMemoryMillivolts = 8,
  kMemoryMegabytes = 10,
  kRail12VMillivolts = 11,
  kRail5VMillivolts = 12,
  kRail3V3Millivolts = 13,
  kCpuFanRpm = 14,
  kChassisFanRpm = 15,
  kOptionalFanRpm = 19,
};

// 0 for a channel that has no source, or whose protocol is missing.
int64_t ReadBoardSensor(SensorChannel channel);

// The millivolts of a VOLTAGE_PROTOCOL; 0 when it is missing.
int64_t ReadRegulator(const EFI_GUID& regulator);
