// The timing profiles stored in the memory modules.
#pragma once

#include "platform/uefi/base.h"

// Profiles are numbered as the easy mode lists them: those that the modules have, then "Disabled".
struct KrvtProfileProtocol {
  static constexpr EFI_GUID kGuid = "20E28787-DF32-4BDA-B7E7-CBBDA3371EF8"_guid;

  static constexpr uint8_t kHasProfile1 = 1 << 0;
  static constexpr uint8_t kHasProfile2 = 1 << 1;
  static constexpr uint8_t kNoneSelected = 0xFF;

  uint8_t(EFIAPI* GetState)();
  EFI_STATUS(EFIAPI* Select)(uint8_t index);
  EFI_STATUS(EFIAPI* GetCurrent)(uint8_t* index);
  // The current profile's summary, or "Disabled".
  const char16_t* Description;
};
