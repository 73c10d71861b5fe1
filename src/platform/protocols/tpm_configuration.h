// What the platform's TPM driver found and is set to. Setup only mirrors these values.
#pragma once

#include "platform/uefi/base.h"

struct TPM_CONFIGURATION_PROTOCOL {
  static constexpr EFI_GUID kGuid = "BB6CBEFF-E072-40D2-A6EB-BAB75BDE87E7"_guid;

  uint8_t settings[24];
  uint32_t supported_pcr_banks;  // One bit for each hash algorithm.
};
static_assert(offsetof(TPM_CONFIGURATION_PROTOCOL, supported_pcr_banks) == 24);
