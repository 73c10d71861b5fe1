// A platform driver that acts around each UEFI boot attempt.
#pragma once

#include "platform/uefi/base.h"

struct BOOT_PREPARE_PROTOCOL {
  static constexpr EFI_GUID kGuid = "A33319B5-8EE1-45E0-8C9F-809F5B0902CC"_guid;

  EFI_STATUS(EFIAPI* BeforeBoot)();
  EFI_STATUS(EFIAPI* AfterBoot)();
};
