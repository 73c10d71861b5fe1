// The platform's hashing service; not the Hash protocol of the UEFI specification.
#pragma once

#include "platform/uefi/base.h"

struct PLATFORM_HASH_PROTOCOL {
  static constexpr EFI_GUID kGuid = "5F87BA17-957D-433D-9E15-C0E7C8798899"_guid;
  static constexpr size_t kSha256Size = 32;

  EFI_STATUS(EFIAPI* Sha256)
  (PLATFORM_HASH_PROTOCOL* self, const uint8_t* data, size_t size, uint8_t* digest);
};
