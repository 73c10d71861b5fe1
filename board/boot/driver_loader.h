#pragma once

#include "platform/uefi/base.h"

namespace board {

// Loads the setup driver from the mounted flash volume and runs its entry.
EFI_STATUS StartSetupDriver();

}  // namespace board
