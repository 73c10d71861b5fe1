// For drivers that draw over the POST logo.
#pragma once

#include "platform/uefi/base.h"

struct LOGO_INVALIDATE_PROTOCOL {
  static constexpr EFI_GUID kGuid = "73905351-EB4D-4637-A83B-D1BF6C1C48EB"_guid;

  // Marks the image of the boot-graphics ACPI table as no longer displayed.
  EFI_STATUS(EFIAPI* InvalidateBootLogo)();
};
