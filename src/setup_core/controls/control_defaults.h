// The defaults that the forms themselves give their questions.
#pragma once

#include <vector>

#include "setup_core/data/records.h"

// The value of the question's default expression; empty when it has none or that fails.
std::vector<uint8_t> ComputeDefaultExpression(const CONTROL_RECORD& control);

// Gives every control on the page of `control` its default from one IFR default store.
// EFI_UNSUPPORTED for an unbound page; otherwise the status of the last write.
EFI_STATUS LoadPageDefaults(const CONTROL_RECORD& control, uint16_t default_store_id);
