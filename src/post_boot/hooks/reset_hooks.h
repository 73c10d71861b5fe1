// The board's preparations for the reset that ends a setup with saved changes.
#pragma once

void ClearCmosFlagHook();

// Some of the processor's settings only take effect after a power cycle. The first of these keeps
// them as setup starts; the second makes the coming reset a full one if they have changed.
void RememberAmdSetup();
void RequestResetOnAmdSetupChange();

// Makes the drives that have been unlocked lock again at the reset.
void DisableDriveSettingsPreservation();
