// A driver whose three controllers need a repair, a reconnection and a reboot.
#pragma once

#include <string_view>

namespace board {

inline constexpr std::string_view kSickDriverSwitch = "sick_driver";

void InstallSickDriver();

}  // namespace board
