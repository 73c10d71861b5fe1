// The board's functions on the hooks of the POST screen.
#pragma once

#include "platform/uefi/base.h"

// Looks for the platform's password policy. One that is installed later is not seen.
void LocatePasswordRequest();

// The POST password check, unless that policy waives it and "CheckUserPSW" does not insist.
bool CheckUserPasswordHook();

// Lets a platform driver poll its own POST keys.
void CallPostKeyProtocol(EFI_EVENT event, void* context);

// Signals the console-ready group now or, without console input, once that has come.
void SignalConsoleReadyHook();

// Carries out a reset that a platform driver has asked for.
void ResetSystemOnRequestHook();
