// What the platform's TPM driver found and is set to. Setup only mirrors these values.
#pragma once

#include "platform/uefi/base.h"

struct TPM_CONFIGURATION_PROTOCOL {
  static constexpr EFI_GUID kGuid = "BB6CBEFF-E072-40D2-A6EB-BAB75BDE87E7"_guid;

  uint8_t reserved0[3];
  uint8_t interface;
  uint8_t enable;
  uint8_t reserved5[3];
  uint8_t device_kind;
  uint8_t pending_operation;
  uint8_t hardware;
  uint8_t enabled_state;
  uint8_t active_state;
  uint8_t owned_state;
  uint8_t error;
  uint8_t reserved15[4];
  uint8_t tpm2_device;
  uint8_t reserved20[3];
  uint8_t protocol_version;
  uint32_t supported_pcr_banks;  // One bit for each hash algorithm.
};
static_assert(offsetof(TPM_CONFIGURATION_PROTOCOL, supported_pcr_banks) == 24);
