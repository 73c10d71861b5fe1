// A driver whose controllers need a repair, a reconnection, a reboot and settings from its form.
#pragma once

#include <string_view>

namespace board {

inline constexpr std::string_view kSickDriverSwitch = "sick_driver";

void InstallSickDriver();

}  // namespace board
