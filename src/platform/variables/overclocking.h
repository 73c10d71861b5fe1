// The overclocking settings that the easy mode's tuning profiles stand for.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/base.h"

inline constexpr char16_t kOcSettingsName[] = u"VARSTORE_OCMR_SETTINGS_NAME";
inline constexpr EFI_GUID kOcSettingsGuid = "C05FBA7D-7A92-49E0-BCEE-233B14DCA803"_guid;

struct OC_SETTINGS_VARIABLE {
  uint8_t reserved0[8];
  uint8_t performance_boost;
  uint8_t reserved9[4];
  uint8_t power_saving;
  uint8_t reserved14[2];
};
static_assert(offsetof(OC_SETTINGS_VARIABLE, performance_boost) == 8);
static_assert(offsetof(OC_SETTINGS_VARIABLE, power_saving) == 13);
