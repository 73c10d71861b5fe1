// The platform's fast-boot driver, which starts the operating system itself in the hand-over flow.
#pragma once

#include "platform/uefi/base.h"

struct BOOT_HANDOVER_PROTOCOL {
  static constexpr EFI_GUID kGuid = "30CB7768-ECDE-445A-BAAC-665445095522"_guid;

  EFI_STATUS(EFIAPI* Launch)();
};
