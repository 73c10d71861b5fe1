// Turning the stored legacy order into the priorities that the Legacy BIOS boots by.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/uefi/base.h"
#include "setup_core/boot/load_options.h"

// The devices of these options come first, in this order.
void UpdateLegacyOrderBeforeBoot(std::span<const uint16_t> options);

// That device of the option comes first, and the others follow in the boot order. EFI_NOT_FOUND
// when the Legacy BIOS does not know it.
EFI_STATUS SetLegacyOrderFromMenu(const BOOT_OPTION& option, size_t device);
