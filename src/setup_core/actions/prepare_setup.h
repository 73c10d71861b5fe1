#pragma once

#include "platform/uefi/base.h"

// Parses the form sets, tells their drivers that the forms are open, and builds the default caches
// and the working cache. Returns the status of the first step that fails.
EFI_STATUS PrepareSetupData();
