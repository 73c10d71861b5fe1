// Switches turn on stand-ins and test programs that would disturb an ordinary boot.
//
// They are the words of the ASCII variable "BoardSwitches", each `name` or `name=value`, separated
// by blanks. A variable with runtime access is ignored, since an operating system could write it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "board/board.h"

namespace board {

inline constexpr char16_t kSwitchesVariableName[] = u"BoardSwitches";  // of kBoardVariableGuid

// The switch's value, empty for a bare name; nothing when the switch is off.
std::optional<std::string> SwitchValue(std::string_view name);

// The same for a switch that lasts for one boot: it is off afterwards.
std::optional<std::string> TakeSwitch(std::string_view name);

inline bool SwitchIsOn(std::string_view name) { return SwitchValue(name).has_value(); }

}  // namespace board
