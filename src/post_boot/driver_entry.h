// The start of the driver, and the release of the engine's working data.
#pragma once

#include "platform/uefi/base.h"

// Loads the strings and the setup data, installs the driver's protocols and waits for the consoles.
// After a failure nothing of the driver is left installed.
EFI_STATUS EFIAPI DriverEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table);

// Closes the forms, frees the variable cache and the parsed form sets, and clears the console.
// Returns `status`.
EFI_STATUS FreeSetupEngineResources(EFI_STATUS status);
