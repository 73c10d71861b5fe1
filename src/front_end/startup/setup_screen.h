// The display, the pointer, the pictures and the fonts: everything that pages need to be shown.
#pragma once

#include "platform/uefi/base.h"

// EFI_NOT_FOUND, with nothing drawn, when there is no graphics output or no platform pointer.
// After a success the root page is the current one.
EFI_STATUS OpenSetupScreen();

// Takes every page's widgets away, gives it all back and leaves the screen black.
void CloseSetupScreen();

// While a boot option runs from the setup: gives up the picture of the screen, the widgets'
// pictures, the decoded images, the toolkit's image package and the fonts, keeping the pages.
void ReleaseSetupScreenMemory();
// When the boot has returned: loads and decodes them again and draws the current page whole.
void RestoreSetupScreenMemory();

// Sets the first mode that is 1024 pixels wide, if there is one.
void SelectWidth1024Mode();
