// What the memory modules say of themselves.
#pragma once

#include "platform/uefi/base.h"

struct MEMORY_MODULE_RECORD {
  char16_t Name[52];
  uint64_t Megabytes;
  uint32_t Mhz;
};
static_assert(offsetof(MEMORY_MODULE_RECORD, Megabytes) == 104 &&
              offsetof(MEMORY_MODULE_RECORD, Mhz) == 112);

struct MEMORY_INFORMATION_PROTOCOL {
  static constexpr EFI_GUID kGuid = "2B1A35EE-E799-40B4-A7BB-B3EA3535D1C7"_guid;

  // An error for an empty slot.
  EFI_STATUS(EFIAPI* GetModule)(uint8_t slot, MEMORY_MODULE_RECORD*);
};
