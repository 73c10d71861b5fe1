// Switches the console between text and graphics. Older than UEFI 2 and gone from most firmware.
#pragma once

#include "platform/uefi/base.h"

enum EFI_CONSOLE_CONTROL_SCREEN_MODE : uint32_t {
  EfiConsoleControlScreenText,
  EfiConsoleControlScreenGraphics,
};

struct EFI_CONSOLE_CONTROL_PROTOCOL {
  static constexpr EFI_GUID kGuid = "F42F7782-012E-4C12-9956-49F94304F721"_guid;

  // Each of the three results may be null.
  EFI_STATUS(EFIAPI* GetMode)
  (EFI_CONSOLE_CONTROL_PROTOCOL*, EFI_CONSOLE_CONTROL_SCREEN_MODE*, bool* has_graphics,
   bool* input_locked);
  EFI_STATUS(EFIAPI* SetMode)(EFI_CONSOLE_CONTROL_PROTOCOL*, EFI_CONSOLE_CONTROL_SCREEN_MODE);
  // Swallows keyboard input until `password` has been typed.
  EFI_STATUS(EFIAPI* LockStdIn)(EFI_CONSOLE_CONTROL_PROTOCOL*, const char16_t* password);
};
