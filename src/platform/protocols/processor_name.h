// The processor's brand text.
#pragma once

#include "platform/uefi/base.h"

struct PROCESSOR_RECORD {
  uint64_t Reserved[2];
  const char* Brand;
};
static_assert(offsetof(PROCESSOR_RECORD, Brand) == 16);

struct PROCESSOR_NAME_PROTOCOL {
  static constexpr EFI_GUID kGuid = "F109F361-370C-4D9C-B1AB-7CA2D4C8B3FF"_guid;

  EFI_STATUS(EFIAPI* GetRecord)
  (PROCESSOR_NAME_PROTOCOL*, size_t socket, const PROCESSOR_RECORD** record);
};
