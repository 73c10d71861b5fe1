#include "front_end/system_info/tuning_mode.h"

#include <optional>
#include <utility>

#include "front_end/setup_access/setup_access.h"
#include "platform/variables/overclocking.h"
#include "setup_core/actions/setup_actions.h"

namespace {

struct OcChoices {
  uint8_t power_saving;
  uint8_t performance_boost;

  bool operator==(const OcChoices&) const = default;
};

constexpr OcChoices kChoicesOfMode[kCustomTuningMode] = {{1, 0}, {0, 0}, {0, 1}};

std::optional<OcChoices> remembered;

OC_SETTINGS_VARIABLE* OcSettings() {
  return FindCachedVariableAs<OC_SETTINGS_VARIABLE>(kOcSettingsName, kOcSettingsGuid);
}

std::optional<OcChoices> PresentChoices() {
  const OC_SETTINGS_VARIABLE* settings = OcSettings();
  if (!settings) return std::nullopt;
  return OcChoices{settings->power_saving, settings->performance_boost};
}

bool StoreMode(uint8_t mode) {
  const std::span<uint8_t> setup = FindCachedVariable(kSetupVariableName, kSetupVariableGuid);
  constexpr size_t kOffset = offsetof(SETUP_VARIABLE, tuning_mode);
  return setup.size() > kOffset && std::exchange(setup[kOffset], mode) != mode;
}

void ApplyTuningModeToOcSettings() {
  const uint8_t mode = GetTuningMode();
  OC_SETTINGS_VARIABLE* settings = OcSettings();
  if (!settings || mode >= kCustomTuningMode) return;
  remembered = kChoicesOfMode[mode];
  settings->power_saving = remembered->power_saving;
  settings->performance_boost = remembered->performance_boost;
}

}  // namespace

void RememberOcSettings() { remembered = PresentChoices(); }

uint8_t GetTuningMode() { return static_cast<uint8_t>(GetCachedSetup().tuning_mode); }

void SetTuningMode(uint8_t mode) {
  if (!StoreMode(mode)) return;
  ApplyTuningModeToOcSettings();
  gResetNeeded = true;
}

void CheckOcSettingsChanged() {
  if (!remembered) RememberOcSettings();
  if (remembered != PresentChoices()) StoreMode(kCustomTuningMode);
}
