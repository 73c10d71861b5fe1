// The board's ".CMO" files, and the Tool page's action that saves and loads them.
#pragma once

#include "platform/protocols/setup_access.h"

namespace board {

// After InstallSetupPages.
void InstallProfiles();

// Works on the setup's working values. A profile is loaded either whole or not at all.
OcProfileResult EFIAPI TransferProfile(OcProfileMode mode, uint64_t* size, void** buffer);

}  // namespace board
