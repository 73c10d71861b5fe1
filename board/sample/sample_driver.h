// A stand-in for the driver of an add-in card, for the parts of the forms browser that the board's
// own pages never use. The switch "sample" installs it; "sample=send-form" also makes it show its
// forms through SendForm before POST goes on.
#pragma once

#include "platform/uefi/base.h"

namespace board {

inline constexpr char kSampleSwitch[] = "sample";

EFI_STATUS InstallSampleDriver();

// Needs a forms browser, and returns when the user leaves it.
EFI_STATUS SendSampleForm();

}  // namespace board
