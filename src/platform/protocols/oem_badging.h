// Further images for the quiet-boot screen.
#pragma once

#include "platform/protocols/post_service.h"
#include "platform/uefi/base.h"

struct EFI_OEM_BADGING_PROTOCOL {
  static constexpr EFI_GUID kGuid = "170E13C0-BF1B-4218-871D-2ABDC6F887BC"_guid;

  // Gives image number `*instance` in a pool block that the caller frees and advances `*instance`.
  // Fails when no image is left.
  EFI_STATUS(EFIAPI* GetImage)
  (EFI_OEM_BADGING_PROTOCOL* self, uint32_t* instance, uint32_t* format, uint8_t** data,
   size_t* size, ScreenPosition* position, int64_t* x, int64_t* y);
};
