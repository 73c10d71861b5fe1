#pragma once

#include "platform/uefi/base.h"

// Classifies the six secure-boot key stores in "SecureVarPresent", and hands that and the mode
// variables to the setup pages. A malformed store leaves everything as it was.
void UpdateSecureVarPresent();

// As the firmware reports it: whether it refuses to start what is not signed.
bool IsSecureBootOn();

// Whether the firmware would not start an image for want of a trusted signature.
bool IsSecurityRefusal(EFI_STATUS status);

// Whether Secure Boot is the likely reason that nothing started: the firmware refused the image,
// or the image was there but failed and Secure Boot is on. Never for a missing file.
bool SecureBootExplains(EFI_STATUS failure);
