// One ATA controller of the platform's storage driver, with the drives attached to it.
#pragma once

#include "platform/uefi/base.h"

struct ATA_DEVICE_RECORD {
  ATA_DEVICE_RECORD* next;
  uint16_t identify[256];
};

struct [[gnu::packed]] ATA_COMMAND_BLOCK {
  uint8_t transfer[12];  // Buffer and byte count; zero for a command without data.
  uint8_t feature;
  uint8_t feature_high;
  uint8_t count;
  uint8_t address[8];
  uint8_t command;
  uint8_t reserved[25];
};
static_assert(sizeof(ATA_COMMAND_BLOCK) == 49);
static_assert(offsetof(ATA_COMMAND_BLOCK, feature) == 12);
static_assert(offsetof(ATA_COMMAND_BLOCK, count) == 14);
static_assert(offsetof(ATA_COMMAND_BLOCK, command) == 23);

struct ATA_BUS_PROTOCOL {
  static constexpr EFI_GUID kGuid = "B2FA4764-3B6E-43D3-91DF-87D15A3E5668"_guid;

  EFI_STATUS(EFIAPI* ExecuteCommand)(ATA_DEVICE_RECORD* device, const ATA_COMMAND_BLOCK* command);
  ATA_DEVICE_RECORD* first_device;
};
