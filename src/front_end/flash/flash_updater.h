#pragma once

#include "platform/uefi/base.h"

// Makes the updater the current page, and returns. Its status is that of clearing the request to
// enter it.
EFI_STATUS RunFlashUpdater();
