#pragma once

// Choosing the console's text mode, and building the text screen up in it.

#include "platform/uefi/base.h"

// Sets the text mode that matches the grid exactly. Without one, the grid falls back to 80 x 24
// in mode 0. Returns the status of the last SetMode.
EFI_STATUS SetTextModeForScreenSize();

// The same, and picks the forms browser's layout for the resulting grid.
void SetScreenLayout();

// Switches to text and rebuilds the screen: the small logo, and the POST messages below it. Once
// booting has begun it only clears the screen.
void RedrawScreen();
