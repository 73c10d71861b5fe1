// The numbering of boot-menu items: a legacy option gives one for each of its devices, and any
// other option one. Hidden options keep their numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "setup_core/boot/load_options.h"

struct BootMenuEntry {
  BOOT_OPTION* option;
  size_t device;  // Of a legacy option.
};

uint16_t CountBootMenuItems();

// Items follow the option table or, with `in_boot_order`, the cached boot order, the disabled
// options last. Nothing for an index past the last item or an order that cannot be followed.
std::optional<BootMenuEntry> FindBootMenuItem(size_t index, bool in_boot_order = false);

// The items of the option with this number, in table order: the index of its first and how many
// there are. Nothing when no option has the number.
struct BootMenuItemRange {
  size_t first;
  size_t count;
};
std::optional<BootMenuItemRange> FindBootMenuItemsOf(uint16_t number);

// Nothing for the items of hidden options too.
std::optional<std::u16string> GetBootMenuItemName(size_t index, bool in_boot_order = false);

// With `use_view` these go by the unsaved orders of the variable cache, else by the options.
bool IsBootMenuItemDisabled(size_t index, bool in_boot_order = false, bool use_view = false);
bool IsBootOptionDisabled(const BOOT_OPTION& option, bool use_view);
bool IsLegacyDeviceDisabledInGroup(const BOOT_OPTION& option, size_t device, bool use_view);
