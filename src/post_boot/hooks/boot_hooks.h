// The board's functions on the hooks around a boot. Those that call on a platform driver do nothing
// without it.
#pragma once

// Records that the boot menu was used, and boots its choice.
void ShowBbsPopupHook();

// Tell the platform that a UEFI boot attempt begins, and that it has returned.
void CallBootPrepareSlot0();
void CallBootPrepareSlot1();

// Starts the operating system's recovery loader from a fixed disk, when the user has asked for it.
void BootRecoveryLoader();

// Tells the recovery driver that setup is being entered.
void CallRecoverySlot0();

// After a legacy boot has returned: forgets it, and gives the other devices of its group a turn.
void DeleteLastBootHook();
void BootLegacyRemainingHook();
