// Changing one row of the boot, driver or legacy order so that the order still holds every entry at
// most once, the disabled ones last.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "setup_core/boot/load_options.h"
#include "setup_core/data/records.h"

// The whole cached order after `value` has been chosen for the row at byte `offset`. Nothing when
// the order has no such row.
std::optional<std::vector<uint8_t>> MoveBootOrderEntry(uint16_t value, size_t offset);
std::optional<std::vector<uint8_t>> MoveDriverOrderEntry(uint16_t value, size_t offset);
std::optional<std::vector<uint8_t>> MoveLegacyOrderEntry(uint16_t value, size_t offset);

// The n-th legacy option that is not hidden, or null.
BOOT_OPTION* FindLegacyOption(size_t n);

// Makes that option, if there is one, the one whose devices the legacy rows show.
void SelectLegacyBootOverride(size_t n);

// The entry after, or before, that of a legacy row: what "+" and "-" swap the row with.
std::optional<uint16_t> GetLegacyOrderControlValue(const CONTROL_RECORD& control, bool previous);
