#include "post_boot/legacy/legacy_priorities.h"

#include <algorithm>

#include "platform/variable.h"
#include "post_boot/legacy/bbs_table.h"
#include "post_boot/legacy/legacy_groups.h"
#include "post_boot/options/option_tables.h"

namespace {

void ResetPriorities(const BbsTable& table) {
  for (BBS_TABLE& entry : table.entries) {
    const uint16_t priority = entry.boot_priority;
    if (priority < kBbsDoNotBootFrom) entry.boot_priority = kBbsUnprioritized;
  }
}

// Gives the enabled devices of the option's group the next priorities, in group order, and keeps
// the option's devices outside the group from booting.
void FindLegacyGroupEntry(const BbsTable& table, const BOOT_OPTION& option,
                          const LEGACY_DEV_ORDER_GROUP& group, uint16_t& next) {
  for (const LEGACY_DEVICE_RECORD& device : option.devices) {
    BBS_TABLE* entry = table.Find(device.bbs_index);
    if (entry && std::ranges::count(group.entries, device.bbs_index) == 0) {
      entry->boot_priority = kBbsDoNotBootFrom;
    }
  }
  for (const uint16_t index : group.entries) {
    BBS_TABLE* entry = IsDisabledLegacyEntry(index) ? nullptr : table.Find(index);
    if (entry && entry->boot_priority == kBbsUnprioritized) entry->boot_priority = next++;
  }
}

void UpdateLegacyDevOrder(const BbsTable& table, std::span<const uint16_t> options, uint16_t next) {
  const Bytes image = ReadNvram(kLegacyOrderName, kLegacyOrderGuid).value_or(Bytes());
  for (const uint16_t number : options) {
    const BOOT_OPTION* option = FindBootOption(number);
    if (!option || option->devices.empty()) continue;
    const auto group = ReadLegacyGroup(image, option->group_offset);
    if (!group) return;
    FindLegacyGroupEntry(table, *option, *group, next);
  }
}

}  // namespace

void UpdateLegacyOrderBeforeBoot(std::span<const uint16_t> options) {
  const auto table = GetBbsTable();
  if (!table) return;
  ResetPriorities(*table);
  UpdateLegacyDevOrder(*table, options, 0);
}

EFI_STATUS SetLegacyOrderFromMenu(const BOOT_OPTION& option, size_t device) {
  const auto table = GetBbsTable();
  BBS_TABLE* chosen = table ? table->Find(option.devices[device].bbs_index) : nullptr;
  if (!chosen) return EFI_NOT_FOUND;
  ResetPriorities(*table);
  chosen->boot_priority = 0;
  UpdateLegacyDevOrder(*table, ReadOrder(kBootOptionKind), 1);
  return EFI_SUCCESS;
}
