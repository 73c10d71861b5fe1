// The platform driver behind the key that starts the operating system's recovery loader.
#pragma once

#include "platform/uefi/base.h"

struct [[gnu::packed]] OS_RECOVERY_SETTINGS {
  uint8_t enabled;      // 1 when there is a recovery loader.
  char16_t folder[64];  // Below "EFI\"; need not be terminated when it fills the field.
};

struct OS_RECOVERY_PROTOCOL {
  static constexpr EFI_GUID kGuid = "473A2909-ED0E-4A61-8792-DC3383C8C01A"_guid;

  void* unused;
  // The user has gone into setup or the boot menu instead.
  EFI_STATUS(EFIAPI* OnSetupEntry)();
  bool(EFIAPI* IsRequested)();
  EFI_STATUS(EFIAPI* GetSettings)(OS_RECOVERY_SETTINGS* settings);
};
