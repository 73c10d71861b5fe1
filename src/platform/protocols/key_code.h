// Keystrokes with their shift state, offered on the console-in handle.
#pragma once

#include "platform/uefi/console.h"

// The physical keys (EFI_KEY) that the driver tells apart.
inline constexpr uint32_t kEfiKeyCapsLock = 0x1F;
inline constexpr uint32_t kEfiKeyNumLock = 0x55;
inline constexpr uint32_t kEfiKeyScrollLock = 0x67;

struct KEY_CODE_DATA {
  EFI_INPUT_KEY Key;
  EFI_KEY_STATE KeyState;
  uint32_t EfiKey;  // 0 when the keyboard does not say.
  uint8_t Reserved[4];
};
static_assert(sizeof(KEY_CODE_DATA) == 20 && offsetof(KEY_CODE_DATA, EfiKey) == 12);

struct KEY_CODE_PROTOCOL {
  static constexpr EFI_GUID kGuid = "0ADFB62D-FF74-484C-8944-F85C4BEA87A8"_guid;

  EFI_STATUS(EFIAPI* Reset)(KEY_CODE_PROTOCOL*, bool extended_verification);
  // Takes one keystroke from the buffer; EFI_NOT_READY when there is none.
  EFI_STATUS(EFIAPI* Read)(KEY_CODE_PROTOCOL*, KEY_CODE_DATA*);
  // Signalled while a keystroke is pending.
  EFI_EVENT WaitForKey;
};
