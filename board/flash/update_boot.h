// Stands in for the phase before the drivers, which on a real board finds a damaged flash or an
// update that the operating system has left in memory. Both switches last for one boot.
#pragma once

namespace board {

// Starts in recovery mode.
inline constexpr char kRecoverySwitch[] = "recovery";

// Starts in flash-update mode. Its value, if any, names the capsule: a file in the root of a
// volume.
inline constexpr char kFlashUpdateSwitch[] = "flash_update";

// Changes the hand-off blocks as those switches ask, and has POST go on into the setup.
void FakeUpdateBoot();

}  // namespace board
