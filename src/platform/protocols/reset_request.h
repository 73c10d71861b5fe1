// A reset that a platform driver wants carried out early in POST.
#pragma once

#include "platform/uefi/base.h"

struct RESET_REQUEST_PROTOCOL {
  static constexpr EFI_GUID kGuid = "6CECD5BB-28B5-479A-9532-699B9A0912DE"_guid;

  uint8_t pending;
  uint8_t reset_type;  // An EFI_RESET_TYPE.
};
