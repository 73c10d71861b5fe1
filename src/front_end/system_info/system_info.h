// The board's live values, as the pages show them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

enum class SystemInfoItem : uint32_t {
  kFirmwareVersion = 0,
  kCpuName = 1,
  kCpuSpeed = 2,
  kBaseClock = 3,
  kCpuRatio = 4,
  kCoreVoltage = 5,
  kCpuTemperature = 6,
  kBoardTemperature = 7,
  kMemorySummary = 8,
  kMemorySpeed = 9,
  kMemoryVoltage = 10,
  kSecondMemoryVoltage = 11,
  kMemorySize = 12,
  kRail3V3 = 13,
  kRail5V = 14,
  kRail12V = 15,
  kCpuFan = 16,
  kChassisFan = 17,
  kOptionalFan = 21,
};

struct SystemInfoText {
  std::u16string text;  // May hold colour escapes.
  uint64_t rpm = 0;     // Of a fan.
};

// At the start of the setup pages, once the variable cache is loaded.
void InitSystemInfo();

std::optional<SystemInfoText> FormatSystemInfoItem(SystemInfoItem item);

inline constexpr uint8_t kDimmSlotCount = 4;

// "DIMM_A1: " and the module in that slot, with colour escapes.
std::u16string FormatDimmInfo(uint8_t slot);
