#include "post_boot/screen/text_console.h"

#include <algorithm>

#include "platform/uefi/console.h"
#include "platform/uefi/services.h"
#include "text_ui/screen/graphics_screen.h"
#include "text_ui/screen/screen_buffer.h"

TextGrid QueryConsoleGrid() {
  auto* console = gST->ConOut;
  TextGrid grid{};
  if (!console ||
      EFI_ERROR(console->QueryMode(console, console->Mode->Mode, &grid.columns, &grid.rows))) {
    return {kFallbackScreenColumns, kFallbackScreenRows};
  }
  return grid;
}

void SetTextGrid(TextGrid grid) {
  gScreenColumns = std::min(grid.columns, kMaxScreenColumns);
  gScreenRows = std::min(grid.rows, kMaxScreenRows);
}

void SetLargestTextGrid() { SetTextGrid({kMaxScreenColumns, kMaxScreenRows}); }

void SwitchConsoleToText() {
  if (gConsoleControl) gConsoleControl->SetMode(gConsoleControl, EfiConsoleControlScreenText);
}

void BlankTextScreen() {
  ClearScreen();
  InvalidateShadowScreen();
}

void WipeConsole() {
  if (auto* console = gST->ConOut) {
    console->EnableCursor(console, false);
    console->SetAttribute(console, EFI_WHITE);
    console->ClearScreen(console);
  }
  InvalidateShadowScreen();
  MarkScreenDirty();
}
