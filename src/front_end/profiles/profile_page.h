#pragma once

#include "platform/protocols/setup_access.h"

// Runs the settings-profile page until the user leaves it. Without a USB drive it says so, and
// returns EFI_LOAD_ERROR.
EFI_STATUS LaunchOcProfile(OC_PROFILE_CALLBACK callback);

// Asks first.
void LeaveOcProfilePage();
void OnOcProfileExitButton();
