#pragma once

namespace board {

// Installs the platform pointer protocol, with or without a device: the setup does not start
// without it. The USB controllers must be connected first.
void InstallPlatformPointer();

}  // namespace board
