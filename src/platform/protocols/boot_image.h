// A picture that a platform driver wants on the screen before it acts, for one boot flow.
#pragma once

#include "platform/uefi/base.h"

struct BOOT_IMAGE_PROTOCOL {
  static constexpr EFI_GUID kGuid = "8FE545E5-DCA9-4D52-BFCD-8F13E717015F"_guid;

  // Called once the picture is drawn.
  EFI_STATUS(EFIAPI* Proceed)();
  // A BMP file that stays the provider's; its header tells its size.
  EFI_STATUS(EFIAPI* GetImage)(size_t* x, size_t* y, const uint8_t** bmp);
};
