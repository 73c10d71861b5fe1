// The switches of the firmware's network stack.
#pragma once

#include <cstdint>

#include "platform/uefi/base.h"

inline constexpr char16_t kNetworkStackName[] = u"NetworkStackVar";
inline constexpr EFI_GUID kNetworkStackGuid = "D1405D16-7AFC-4695-BB12-41459D3695A2"_guid;

struct NETWORK_STACK_VARIABLE {
  uint8_t enabled;
  uint8_t ipv4_pxe;
  uint8_t ipv6_pxe;
  uint8_t pxe_wait_seconds;
  uint8_t media_detect_count;
  uint8_t reserved[3];
};
static_assert(sizeof(NETWORK_STACK_VARIABLE) == 8);
