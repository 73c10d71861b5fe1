#pragma once

namespace board {

// Models the registers of the processor and the chipset that POST touches. On the emulated machine
// they are missing, and an access to the model-specific ones would fault.
void InstallChipsetRegisters();

}  // namespace board
