#pragma once

#include <functional>

#include "platform/uefi/base.h"

// Runs `boot` with the pointer let go and the console's own input and output in the system table.
// If that returns, the console's stand-ins, the pointer, the graphics mode and the
// current page are put back, and its status is returned.
EFI_STATUS BootFromSetup(const std::function<EFI_STATUS()>& boot);
