// POST from the moment that the platform is ready to boot.
#pragma once

#include "platform/uefi/base.h"

// Waits the time-out, enters setup when asked, and boots "BootNext" and then "BootOrder", for ever.
// It returns only in the hand-over flow, and from a nested call, which just enters setup.
EFI_STATUS EFIAPI RunPostMainFlow();
