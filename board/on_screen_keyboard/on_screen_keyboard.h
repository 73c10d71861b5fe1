// A plain US keyboard that is worked with the pointer.
#pragma once

#include "platform/uefi/base.h"

namespace board {

// Publishes the on-screen keyboard protocol.
EFI_STATUS InstallOnScreenKeyboard();

// Lets the keyboard look at the pointer. The pointer driver calls this on every poll; a timer would
// not do, because the keyboard draws through its user, who may be in the middle of something.
void ServeOnScreenKeyboard();

}  // namespace board
