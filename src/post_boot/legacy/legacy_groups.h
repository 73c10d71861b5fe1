// A legacy boot option names a type of device. Its group in "LegacyDevOrder" lists the devices.
#pragma once

#include <optional>

#include "setup_core/boot/legacy_order.h"
#include "setup_core/boot/load_options.h"
#include "support/bytes.h"

// Also true for the disabled marker, which stands for such an entry in the variable cache.
inline bool IsDisabledLegacyEntry(uint16_t entry) { return (entry & kLegacyEntryDisabled) != 0; }

// Gives every legacy option of "BootOrder" its group and its named devices, and rewrites
// "LegacyDevOrder" in that order. Options without a group are dropped from "BootOrder".
void LoadLegacyBootOptions();

// Rearranges the groups of an image to follow "BootOrder". A damaged image is left as it is.
void SyncLegacyOrderWithBootOrder(Bytes& image);

// The option's group with the unsaved changes of the variable cache.
std::optional<LEGACY_DEV_ORDER_GROUP> ReadCachedLegacyGroup(const BOOT_OPTION& option);

// Whether the option's group begins with a device that may boot.
bool HasEnabledLegacyDevice(const BOOT_OPTION& option);
