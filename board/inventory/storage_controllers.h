#pragma once

namespace board {

// Where the driver looks for this board's SATA controllers: the PCI configuration window, in which
// the emulated machine's controller behind the chipset's bridge answers as the chipset's SATA
// function, and the chipset's description. Install it before the models of other registers in the
// window, which then take precedence.
void InstallStorageControllers();

}  // namespace board
