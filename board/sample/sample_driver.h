// A stand-in for the driver of an add-in card, for the parts of the forms browser that the board's
// own pages never use. The switch "sample" installs it; "sample=send-form" also makes it show its
// forms through SendForm before POST goes on.
#pragma once

#include "board/setup/form_set_driver.h"
#include "platform/uefi/base.h"

namespace board {

inline constexpr char kSampleSwitch[] = "sample";

EFI_STATUS InstallSampleDriver();
// The installed driver, so that a test may answer a question in its place; null before.
FormSetDriver* SampleDriver();

// Needs a forms browser, and returns when the user leaves it.
EFI_STATUS SendSampleForm();

}  // namespace board
