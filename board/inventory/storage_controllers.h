#pragma once

#include "platform/device_path.h"

namespace board {

// Where the driver looks for this board's SATA controllers: the PCI configuration window, in which
// the emulated machine's controller behind the chipset's bridge answers as the chipset's SATA
// function, and the chipset's description. Install it before the models of other registers in the
// window, which then take precedence.
void InstallStorageControllers();

// Whether the path leads through the chipset's SATA controller, rather than an add-on one.
bool IsOnChipsetSata(const DevicePathNode* path);

}  // namespace board
