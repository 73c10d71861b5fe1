#pragma once

#include "setup_core/data/records.h"

// Finds the target of a reference that names another form set or a device, or that holds its
// target as its value, in the tables in use. Other controls are left alone.
void ResolveReferenceTarget(CONTROL_RECORD& control);
