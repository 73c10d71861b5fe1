// The display, the pointer, the pictures and the fonts: everything that pages need to be shown.
#pragma once

#include "platform/uefi/base.h"

// EFI_NOT_FOUND, with nothing drawn, when there is no graphics output or no platform pointer.
// After a success the root page is the current one.
EFI_STATUS OpenSetupScreen();

// Takes every page's widgets away, gives it all back and leaves the screen black.
void CloseSetupScreen();

// While a boot option runs from the setup: takes every page's widgets away and gives up the
// picture of the screen, the decoded images, the toolkit's image package, the fonts and the
// on-screen keyboard. The pages themselves stay, and so does the current page with its focus.
void TakeDownSetupScreen();
// When the boot has returned: loads and decodes them again and builds the top-level widgets anew,
// the keyboard shown again if it was. EFI_OUT_OF_RESOURCES when there is no room for the screen.
EFI_STATUS BringBackSetupScreen();

// Sets the first mode that is 1024 pixels wide, if there is one.
void SelectWidth1024Mode();
