// The manufacturing and the standard (optimized) defaults of every setup variable.
#pragma once

#include <vector>

#include "setup_core/data/records.h"
#include "setup_core/variables/cache_slots.h"

extern VariableCache gMfgDefaultsCache;
extern VariableCache gStdDefaultsCache;

// The language variable (an ASCII code with its terminator) as it was when the defaults were built
// or the settings last saved. Discarding the changes goes back to it.
extern std::vector<uint8_t> gSavedLanguageValue;

// Builds both caches from the stored values, overlaid with the controls' defaults and then with
// the "StdDefaults" and "MfgDefaults" images.
EFI_STATUS ReadSetupDataDefaults();

// ReadSetupDataDefaults(), then the default boot, driver and legacy orders. Raises
// HOOK_DEFAULT_CACHES_BUILT.
EFI_STATUS BuildDefaultCaches();

// Brings all three caches up to date after a form set was parsed at run time: reads the variables
// from `old_variable_count` on, and enters the defaults of the form set's controls. A new variable
// whose store gives nothing starts at those defaults.
void ResizeVariableCache(EFI_HII_HANDLE handle, size_t old_variable_count);

// Gives each of the three caches that exists as many slots as the variable table has records.
void MatchCachesToVariableTable();
