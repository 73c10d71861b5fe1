// Questions without a store still have a value while setup runs. All such values lie in one extra
// variable, which the parser adds when it first needs it and which is never saved.
#pragma once

#include "setup_core/data/records.h"

VARIABLE_RECORD MakeUnstoredVariable();

bool IsUnstoredVariable(uint32_t index);
