// The board's side of the image flash protocol. Both instances need the flash medium to be found.
#pragma once

#include "platform/uefi/base.h"

namespace board {

// The instance that describes the running firmware, and decides which images may run their driver.
EFI_STATUS InstallResidentImageFlash();

// The instance of the driver that an image carries, which describes that image once it is checked.
EFI_STATUS InstallCarriedImageFlash(EFI_HANDLE driver);
EFI_STATUS UninstallCarriedImageFlash(EFI_HANDLE driver);

}  // namespace board
