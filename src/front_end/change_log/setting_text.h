// Settings as plain text, for the change log and for the settings file.
#pragma once

#include <string>

#include "setup_core/data/records.h"
#include "setup_core/variables/cache_slots.h"

// Without its leading blanks.
std::u16string GetSettingPrompt(const CONTROL_RECORD& control);

// The value that `cache` holds for a listed setting, without colour escapes. A value that is not
// among the options reads as the first of them.
std::u16string FormatSettingValue(const CONTROL_RECORD& control, VariableCache& cache);

// The time of day as "[2018/05/11 09:05:03]".
std::u16string FormatTimeStamp();
