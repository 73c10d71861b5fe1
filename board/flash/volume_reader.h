// The board's own readers of its copy of the flash volume, for the time after a boot option has
// returned. The firmware takes no second volume of the same name, and its own reader knows the
// copy only as it first read it, at the place where it first lay.
#pragma once

#include "platform/uefi/base.h"
#include "support/bytes.h"

namespace board {

// Whether `volume` can be read whole: its header and every file's header add up, every file's
// sections fill it exactly, and its files end at free space or at its end. An option that wrote
// the medium may have left it cut or corrupt.
bool IsSoundVolume(ConstByteSpan volume);

// Puts the board's Firmware Volume Block protocol on `handle` in place of the firmware's, over
// `volume`, which stays in place. It refuses writes.
EFI_STATUS TakeOverVolumeBlocks(EFI_HANDLE handle, ConstByteSpan volume);

// Installs the board's Firmware Volume 2 protocol on `handle`, which reads `volume` from then on,
// and the block protocol with it. It refuses writes, and reads the bytes anew at each call, through
// checked reads.
EFI_STATUS InstallVolumeReader(EFI_HANDLE handle, ConstByteSpan volume);

// The copy is about to be given back: the Firmware Volume 2 protocol leaves the handle, and the
// block protocol reads nothing until a reader is installed again.
void UninstallVolumeReader(EFI_HANDLE handle);

}  // namespace board
