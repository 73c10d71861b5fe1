#pragma once

#include "platform/uefi/base.h"

// Shows the advanced frame at its start form, or the easy-mode page. The first call after the setup
// was entered parses the forms and builds the pages, and returns the status of a step that fails.
EFI_STATUS StartSetupPages();

// Frees the frame and, if the pages were started, the engine's forms and caches.
void StopSetupPages();
