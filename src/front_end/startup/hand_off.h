// What the phase before the drivers has handed over for the firmware updater.
#pragma once

#include <cstdint>
#include <span>

// A BOOT_... value; the normal one without hand-off information.
uint32_t GetHandOffBootMode();

// Whether the updater is all that this boot offers: it is an update or a recovery.
bool BootsIntoUpdater();

// The first firmware-update capsule, with its own header but without any wrapper; empty for none.
std::span<uint8_t> FindFlashUpdateCapsule();
