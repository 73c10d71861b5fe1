// A real reset reloads every image. Here the firmware's code stays linked into the test program, so
// a power-on puts its variables back as they were linked and runs its constructors again. What the
// old variables owned is left behind, which is why leak detection is off.
#pragma once

namespace sim {

void RestoreFirmwareGlobals();
void RunFirmwareConstructors();

}  // namespace sim
