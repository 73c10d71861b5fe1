// Places copies of firmware tables in the legacy BIOS region, where old software searches for them.
#pragma once

#include "platform/uefi/base.h"

struct LEGACY_REGION_PLACEMENT {
  uint64_t address;
  uint64_t length;
};

struct LEGACY_REGION_PROTOCOL {
  static constexpr EFI_GUID kGuid = "01FA319E-C36C-4F19-9D9D-D0290DBEE928"_guid;

  void* unused;
  // `placement` may be null.
  EFI_STATUS(EFIAPI* PlaceCopy)
  (const void* data, size_t alignment, size_t size, LEGACY_REGION_PLACEMENT* placement);
};
