#pragma once

namespace board {

// The driver draws the POST screen and asks for the password as soon as this protocol arrives, so
// the display and the keyboard must be working by then.
void InstallConsoleControl();

}  // namespace board
