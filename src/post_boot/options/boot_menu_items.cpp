#include "post_boot/options/boot_menu_items.h"

#include <algorithm>

#include "post_boot/legacy/legacy_groups.h"
#include "post_boot/options/option_tables.h"

namespace {

using OptionSequence = std::vector<BOOT_OPTION*>;

size_t ItemCountOf(const BOOT_OPTION& option) {
  return option.is_legacy() ? option.devices.size() : 1;
}

// Nothing when the view cannot be read or names an option that does not exist.
std::optional<OptionSequence> ListOptions(bool in_boot_order) {
  OptionSequence options;
  if (in_boot_order) {
    const std::vector<uint16_t> view = ReadOrderView(kBootOptionKind);
    if (view.empty()) return std::nullopt;
    for (const uint16_t number : view) {
      if (number == gBootOrderDisabledMarker) break;
      options.push_back(FindBootOption(number));
      if (!options.back()) return std::nullopt;
    }
  }
  for (BOOT_OPTION& option : gBootOptions) {
    if (std::ranges::count(options, &option) == 0) options.push_back(&option);
  }
  return options;
}

std::optional<BootMenuEntry> FindItem(const OptionSequence& options, size_t index) {
  for (BOOT_OPTION* option : options) {
    if (index < ItemCountOf(*option)) return BootMenuEntry{option, index};
    index -= ItemCountOf(*option);
  }
  return std::nullopt;
}

}  // namespace

uint16_t CountBootMenuItems() {
  size_t count = 0;
  for (const BOOT_OPTION& option : gBootOptions) count += ItemCountOf(option);
  return count;
}

std::optional<BootMenuEntry> FindBootMenuItem(size_t index, bool in_boot_order) {
  const auto options = ListOptions(in_boot_order);
  return options ? FindItem(*options, index) : std::nullopt;
}

std::optional<BootMenuItemRange> FindBootMenuItemsOf(uint16_t number) {
  size_t first = 0;
  for (const BOOT_OPTION& option : gBootOptions) {
    if (option.number == number) return BootMenuItemRange{first, ItemCountOf(option)};
    first += ItemCountOf(option);
  }
  return std::nullopt;
}

std::optional<std::u16string> GetBootMenuItemName(size_t index, bool in_boot_order) {
  const auto item = FindBootMenuItem(index, in_boot_order);
  if (!item || item->option->is_hidden()) return std::nullopt;
  return item->option->is_legacy() ? item->option->devices[item->device].name : item->option->name;
}

bool IsBootMenuItemDisabled(size_t index, bool in_boot_order, bool use_view) {
  const auto options = ListOptions(in_boot_order);
  if (!options) return true;
  const auto item = FindItem(*options, index);
  if (!item) return false;
  return item->option->is_legacy()
             ? IsLegacyDeviceDisabledInGroup(*item->option, item->device, use_view)
             : IsBootOptionDisabled(*item->option, use_view);
}

bool IsBootOptionDisabled(const BOOT_OPTION& option, bool use_view) {
  if (!use_view) return !option.is_active();
  return std::ranges::count(ReadOrderView(kBootOptionKind), option.number) == 0;
}

bool IsLegacyDeviceDisabledInGroup(const BOOT_OPTION& option, size_t device, bool use_view) {
  if (IsBootOptionDisabled(option, use_view)) return true;
  const auto group = ReadCachedLegacyGroup(option);
  if (!group || device >= std::min(group->entries.size(), option.devices.size())) return true;
  if (use_view) return std::ranges::count(group->entries, option.devices[device].bbs_index) == 0;
  return IsDisabledLegacyEntry(group->entries[device]);
}
