// The platform's policy on whether this start-up asks for the POST password.
#pragma once

#include "platform/uefi/base.h"

struct PASSWORD_REQUEST_PROTOCOL {
  static constexpr EFI_GUID kGuid = "0302CB4F-AF05-4A16-99A9-31ADCF870890"_guid;

  uint8_t waive_password;
  uint8_t reserved[68];
  uint8_t force_password;  // 1 overrides waive_password.
};
static_assert(offsetof(PASSWORD_REQUEST_PROTOCOL, force_password) == 69);
