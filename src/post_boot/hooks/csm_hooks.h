// The board's functions for the compatibility support module.
#pragma once

// Arranges for the first save of this run of setup to derive the module's settings from the user's
// choice and from secure boot.
void InitCsmSetupHook();

// Copies the ACPI root pointer and the SMBIOS entry point into the legacy region, where old
// software looks for them even after a UEFI boot.
void PlaceLegacyTableCopies();

// Wipes the copy of the root pointer before a legacy boot, which brings its own.
void ClearLegacyTableCopies();
