#pragma once

// The graphics display that the text screen shares with the boot logo. Without a Graphics Output
// protocol everything here does nothing.

#include <cstddef>
#include <memory>

#include "platform/protocols/console_control.h"
#include "platform/uefi/graphics.h"

extern EFI_GRAPHICS_OUTPUT_PROTOCOL* gGraphicsOutput;  // null in pure text mode
extern EFI_CONSOLE_CONTROL_PROTOCOL* gConsoleControl;  // null where the platform has none

struct GraphicsResolution {
  size_t width = 0;
  size_t height = 0;

  bool operator==(const GraphicsResolution&) const = default;
};

struct SavedGraphicsScreen {
  std::unique_ptr<EFI_GRAPHICS_OUTPUT_BLT_PIXEL[]> pixels;  // null when nothing was saved
  GraphicsResolution resolution;
};

// Sets gGraphicsOutput, which stays null unless a real display device offers the protocol.
void LocateGraphicsOutput();

// 0 x 0 without a Graphics Output protocol.
GraphicsResolution GetGraphicsResolution();

// Sets the mode whose width and height differ least from the given ones.
void SetClosestGraphicsMode(size_t width, size_t height);

void ClearGraphicsScreen();

// Copies the display, and puts such a copy back as it was.
SavedGraphicsScreen CopyGraphicsScreen();
void PaintGraphicsScreen(const SavedGraphicsScreen& saved);

// These two bracket a text prompt at POST: under quiet boot the logo comes back afterwards,
// otherwise the text screen is rebuilt.
SavedGraphicsScreen SaveGraphicsScreen();
void RestoreGraphicsScreen(SavedGraphicsScreen saved);
