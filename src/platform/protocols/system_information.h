// What the processor and the memory run at.
#pragma once

#include "platform/uefi/base.h"

struct SYSTEM_INFORMATION_PROTOCOL {
  static constexpr EFI_GUID kGuid = "C95F8BD2-6C07-488D-95D3-603597ACFABF"_guid;

  uint32_t CpuMhz;
  uint32_t BaseClockTenthsOfMhz;
  uint32_t CpuRatioThousandths;
  uint32_t MemoryMhz;
  uint32_t MemoryMegabytes;
};
static_assert(sizeof(SYSTEM_INFORMATION_PROTOCOL) == 20);
