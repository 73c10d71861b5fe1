// A platform driver with POST keys of its own.
#pragma once

#include "platform/uefi/base.h"

struct PLATFORM_POST_KEY_PROTOCOL {
  static constexpr EFI_GUID kGuid = "C7D5F90C-142D-4378-9CEA-50999C883913"_guid;

  void* unused;
  // Called after each poll of the POST keys.
  EFI_STATUS(EFIAPI* Poll)(PLATFORM_POST_KEY_PROTOCOL* self, uint64_t reserved);
};
