// The user's own set of defaults, kept as one image in setup variable 3.
#pragma once

// Stores the working values as the user defaults. Passwords are left out.
void SaveUserDefaults();

// Loads the user defaults into the working cache, raises HOOK_USER_DEFAULTS_RESTORED and sets
// gResetNeeded. Does nothing when none were saved.
void RestoreUserDefaults();
