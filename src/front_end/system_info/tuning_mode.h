// Keeps the easy mode's tuning profile in step with the overclocking settings.
#pragma once

#include <cstdint>

// Takes the present settings as those that belong to the present profile.
void RememberOcSettings();

inline constexpr uint8_t kTuningModeCount = 4;

// The last of the modes stands for settings that are none of the others.
inline constexpr uint8_t kCustomTuningMode = kTuningModeCount - 1;

// As the working "Setup" has it, which may be out of range.
uint8_t GetTuningMode();

// A change also sets the overclocking settings, and calls for a reset.
void SetTuningMode(uint8_t mode);

// Switches to the custom mode when the overclocking settings have been changed in the forms.
void CheckOcSettingsChanged();
