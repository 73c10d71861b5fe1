#pragma once

namespace board {

// Serves pictures from packages. A package is the raw section of the firmware file that has its
// GUID, as board/artwork/setup/render.py writes it.
void InstallImagePackages();

}  // namespace board
