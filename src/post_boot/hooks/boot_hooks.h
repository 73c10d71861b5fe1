// The board's functions on the hooks around a boot. Those that call on a platform driver do nothing
// without it.
#pragma once

// Records that the boot menu was used, and boots its choice.
void ShowBbsPopupHook();

// Around each UEFI boot attempt.
void TellPlatformOfBoot();
void TellPlatformOfReturn();

// Starts the operating system's recovery loader from a fixed disk, when the user has asked for it.
void BootRecoveryLoader();
void TellRecoveryOfSetupEntry();

// After a legacy boot has returned: forgets it, and gives the other devices of its group a turn.
void DeleteLastBootHook();
void BootLegacyRemainingHook();
