#pragma once

// True when the firmware's network stack is on. Otherwise asks whether to turn it on and restart
// into the updater, and returns only if the user declines or the settings cannot be changed.
bool EnsureNetworkStackEnabled();
