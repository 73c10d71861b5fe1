// The quiet-boot screen: the board's logo, the badges of other drivers and the setup-key hint.
#pragma once

#include <cstdint>

#include "platform/protocols/post_service.h"

// A scaled logo is also published in the boot-graphics table.
void DrawPostLogoScreen();

// On a screen where the hint's text would be too small to read, shows a picture of it.
void SwitchModeForLargeScreen();

// Goes back to the mode that the logo was drawn in, which the boot-graphics table describes.
void RestoreLogoResolution();

// Draws the picture of the boot image protocol and lets its driver go on.
EFI_STATUS DrawProvidedBitmap();

EFI_STATUS EFIAPI DrawQuietBootText(const char16_t* text, int64_t x, int64_t y,
                                    ScreenPosition position, uint32_t foreground,
                                    uint32_t background);
