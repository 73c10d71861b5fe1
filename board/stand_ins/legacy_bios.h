// A Legacy BIOS with a table of boot devices and a legacy region. It boots nothing: an attempt logs
// the devices in the order of their priorities, and fails.
#pragma once

#include <string_view>

namespace board {

inline constexpr std::string_view kLegacyBiosSwitch = "legacy_bios";

// Also makes the boot options and the groups of its devices, unless they exist.
void InstallLegacyBios();

}  // namespace board
