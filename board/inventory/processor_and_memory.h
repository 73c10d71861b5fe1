#pragma once

namespace board {

// Describes a processor of family 17h with two memory modules: clocks, names, the modules' profiles
// and the memory controller's timing registers. The setup pages must be installed.
void InstallProcessorAndMemory();

}  // namespace board
