// A monitor whose firmware offers nothing but the panel's native mode, as many do: the graphics
// output lists that one mode, so the setup has no mode of its design's width and runs scaled.
#pragma once

#include <string_view>

namespace board {

inline constexpr std::string_view kNativeDisplaySwitch = "native_display";

// The native mode is the one that the display was started in; the machine's display device starts
// in the resolution that it is given (tools/qemu/command.py).
void OfferOnlyNativeMode();

}  // namespace board
