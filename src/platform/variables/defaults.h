// The variables in which the platform keeps its default settings.
#pragma once

#include "platform/uefi/base.h"

// Each is the image of a variable store in the "NVAR" record format.
inline constexpr char16_t kStandardDefaultsName[] = u"StdDefaults";
inline constexpr char16_t kManufacturingDefaultsName[] = u"MfgDefaults";
inline constexpr EFI_GUID kDefaultStoresGuid = "4599D26F-1A11-49B8-B91F-858745CFF824"_guid;

// Each has the form of the order that it is the default of.
inline constexpr char16_t kDefaultBootOrderName[] = u"DefaultBootOrder";
inline constexpr EFI_GUID kDefaultBootOrderGuid = "45CF35F6-0D6E-4D04-856A-0370A5B16F53"_guid;
inline constexpr char16_t kDefaultDriverOrderName[] = u"DefaultDriverOrder";
inline constexpr EFI_GUID kDefaultDriverOrderGuid = "DE788BED-B6E2-4290-BDC8-2ABB65D62178"_guid;
inline constexpr char16_t kDefaultLegacyOrderName[] = u"DefaultLegacyDevOrder";
inline constexpr EFI_GUID kDefaultLegacyOrderGuid = "3C4EAD08-45AE-4315-8D15-A60EAA8CAF69"_guid;
