// What POST needs from the graphical front end, which defines all of it.
#pragma once

#include "platform/uefi/base.h"

// Runs the graphical setup, beginning with the boot menu when gPostState asks for that. Returns
// when the user leaves without a reset.
EFI_STATUS LaunchGraphicalSetup();

// The preparation that setup and the boot menu share, the entry password among it. Only the first
// call of a boot does anything.
void PrepareSetupEntry();

// Registered for HOOK_SETUP_STARTED.
void InstallSetupAccessProtocol();

// The functions that special controls can name; see RunSpecialFunction().
void ConfirmSubmitRequest();
void ConfirmExitRequest();
void ConfirmSaveRequest();
void ConfirmLoadPreviousValues();
void ConfirmLoadOptimizedDefaults();
void ConfirmSaveUserDefaults();
void ConfirmRestoreUserDefaults();
void ShowSaveResetPage();
void ConfirmResetRequest();
void OnFlashUpdaterAction();
