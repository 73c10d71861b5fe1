// Where the chipset's own controllers are.
#pragma once

#include "platform/uefi/base.h"

struct [[gnu::packed]] CHIPSET_RECORD {
  static constexpr uint8_t kNoBus = 0xFF;

  uint8_t Reserved0[28];
  uint8_t SataBusIndex;  // Into Buses.
  uint8_t Buses[8];
  uint32_t SataId;  // The device id above the vendor id.
};
static_assert(offsetof(CHIPSET_RECORD, SataId) == 37);

struct CHIPSET_DESCRIPTION_PROTOCOL {
  static constexpr EFI_GUID kGuid = "DB4A79AC-5BBB-4625-A69E-FEBF9D6D95EB"_guid;

  uint64_t Reserved[3];
  const CHIPSET_RECORD* Record;
};
static_assert(offsetof(CHIPSET_DESCRIPTION_PROTOCOL, Record) == 24);
