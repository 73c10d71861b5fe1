// A real reset reloads every image. Here the firmware's code stays linked into the test program, so
// a power-off destroys its statics, and a power-on puts its variables back as they were linked and
// runs its constructors again. What the firmware allocated and no static holds (the objects on the
// stack of a fiber that is given up, a block that is never freed) is still left behind, which is
// why leak detection is off.
#pragma once

namespace sim {

// Runs the destructors of the firmware's statics that were constructed, the last first.
void DestroyFirmwareGlobals();
void RestoreFirmwareGlobals();
void RunFirmwareConstructors();

}  // namespace sim
