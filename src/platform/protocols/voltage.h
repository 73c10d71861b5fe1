// A voltage regulator. Each has this interface under a GUID of its own.
#pragma once

#include "platform/uefi/base.h"

struct VOLTAGE_PROTOCOL {
  EFI_STATUS(EFIAPI* GetMillivolts)(uint64_t* millivolts);
};

inline constexpr EFI_GUID kCoreVoltageGuid = "2AE82C66-56F0-47CC-AC88-6413DF3D2B13"_guid;
inline constexpr EFI_GUID kSocVoltageGuid = "6AFC9097-9A43-4BDC-80BF-487167967DB8"_guid;
inline constexpr EFI_GUID kMemoryVoltageGuid = "6895BF48-92A7-4AAE-BDC8-7E8B1231C4FF"_guid;

// The smaller rails, in the order in which the tuning page lists them.
inline constexpr EFI_GUID kAuxiliaryVoltageGuids[] = {
    "D9E31335-3EAE-43A0-927D-353E730E9C02"_guid, "7A820971-026C-4413-8509-D128274A2B7B"_guid,
    "100B7135-7E0D-4F78-A011-5CBD6839E92A"_guid, "9655D846-8F47-4C1C-BC18-97C1837393AE"_guid,
    "BA096440-09FB-4703-A9FB-10EF9CA40778"_guid, "B5C460EC-F065-4B46-A46C-57A579B0BDA3"_guid,
};
