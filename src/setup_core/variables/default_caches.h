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

// Writes the defaults of the page's controls into both caches. Variables that were added to the
// table at or after `old_variable_count` also start at their default if their store gave nothing.
void ApplyPageControlDefaults(const PAGE_RECORD& page, size_t old_variable_count);

// Gives all three caches a slot for every variable, and reads those that are new.
void ExtendCachesToNewVariables(size_t old_variable_count);
