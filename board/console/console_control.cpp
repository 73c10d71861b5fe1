#include "board/console/console_control.h"

#include "board/log.h"
#include "platform/protocol.h"
#include "platform/protocols/console_control.h"
#include "platform/uefi/console.h"
#include "platform/uefi/graphics.h"

namespace board {
namespace {

EFI_CONSOLE_CONTROL_SCREEN_MODE screen_mode = EfiConsoleControlScreenText;
bool locked = false;

// The text console lays its grid out for the display mode that it started in.
uint32_t text_display_mode = 0;

bool HasGraphics() { return LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>() != nullptr; }

void ReturnToTextDisplayMode() {
  auto* display = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  if (display && display->Mode->Mode != text_display_mode)
    display->SetMode(display, text_display_mode);
}

EFI_STATUS EFIAPI GetMode(EFI_CONSOLE_CONTROL_PROTOCOL*, EFI_CONSOLE_CONTROL_SCREEN_MODE* mode,
                          bool* has_graphics, bool* input_locked) {
  if (mode) *mode = screen_mode;
  if (has_graphics) *has_graphics = HasGraphics();
  if (input_locked) *input_locked = locked;
  return EFI_SUCCESS;
}

// Text and pictures share one frame buffer here, so for pictures only the cursor has to go.
EFI_STATUS EFIAPI SetMode(EFI_CONSOLE_CONTROL_PROTOCOL*, EFI_CONSOLE_CONTROL_SCREEN_MODE mode) {
  if (mode > EfiConsoleControlScreenGraphics) return EFI_INVALID_PARAMETER;
  if (mode == EfiConsoleControlScreenGraphics) {
    if (!HasGraphics()) return EFI_UNSUPPORTED;
    gST->ConOut->EnableCursor(gST->ConOut, false);
  } else {
    ReturnToTextDisplayMode();
  }
  screen_mode = mode;
  return EFI_SUCCESS;
}

// Only recorded: the updater never unlocks after a failed flash, which would leave no way out.
EFI_STATUS EFIAPI LockStdIn(EFI_CONSOLE_CONTROL_PROTOCOL*, const char16_t* password) {
  if (!password) return EFI_INVALID_PARAMETER;
  locked = true;
  Log("board: console input locked");
  return EFI_SUCCESS;
}

EFI_CONSOLE_CONTROL_PROTOCOL protocol = {GetMode, SetMode, LockStdIn};

}  // namespace

void InstallConsoleControl() {
  if (auto* display = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>())
    text_display_mode = display->Mode->Mode;
  InstallProtocol(&protocol);
}

}  // namespace board
