#include "post_boot/legacy/legacy_groups.h"

#include <algorithm>

#include "platform/variable.h"
#include "post_boot/legacy/bbs_table.h"
#include "post_boot/legacy/legacy_names.h"
#include "post_boot/options/option_tables.h"
#include "setup_core/services/named_event.h"
#include "setup_core/variables/variable_cache.h"

namespace {

// The groups that the options of the boot order have found, in that order.
using Assignments = std::vector<std::pair<BOOT_OPTION*, LEGACY_DEV_ORDER_GROUP>>;

uint16_t BbsIndexOf(uint16_t entry) { return entry & ~kLegacyEntryDisabled; }

uint16_t DeviceTypeOf(const BOOT_OPTION& option) {
  const auto* node = NodeAs<BBS_BBS_DEVICE_PATH>(PathOf(option));
  return node ? node->DeviceType : 0;
}

bool IsCandidate(const BOOT_OPTION& option, const LEGACY_DEV_ORDER_GROUP& group) {
  return !group.entries.empty() && group.device_type == DeviceTypeOf(option);
}

bool EndsInInvalidGroup(ConstByteSpan image) {
  const std::vector<LEGACY_DEV_ORDER_GROUP> groups = ReadLegacyGroups(image);
  return (groups.empty() ? 0 : groups.back().offset + groups.back().size()) < image.size();
}

// Where several groups have one type, an option's second device path names its first device.
bool MatchBbsEntryToOption(const BOOT_OPTION& option, const LEGACY_DEV_ORDER_GROUP& group,
                           EFI_HANDLE device) {
  const ConstByteSpan second_path =
      ConstByteSpan(option.device_path).subspan(DevicePath(PathOf(option)).bytes().size());
  const DevicePathNode* device_path = DevicePathOf(device);
  return second_path.empty() || !device_path ||
         DevicePath::Parse(second_path) == DevicePath(device_path) ||
         device_path->Type == group.device_type;
}

bool IsLegacyDeviceDisabled(EFI_HANDLE device) {
  const DevicePathNode* path = DevicePathOf(device);
  if (!path) return true;
  const Bytes list = ReadNvram(kDisabledDevicesName, kDisabledDevicesGuid).value_or(Bytes());
  ConstByteSpan rest = list;
  while (const auto listed = DevicePath::Parse(rest)) {
    if (*listed == DevicePath(path)) return true;
    rest = rest.subspan(listed->bytes().size());
  }
  return false;
}

// An index may belong to another device by now, so only "DisabledDevs" keeps one disabled.
void SettleDisabledDevices(LEGACY_DEV_ORDER_GROUP& group, const BbsTable& table) {
  for (uint16_t& entry : group.entries) {
    if (!IsDisabledLegacyEntry(entry)) continue;
    if (group.device_type == kBbsEmbeddedNetwork ||
        !IsLegacyDeviceDisabled(table.HandleOf(BbsIndexOf(entry)))) {
      entry = BbsIndexOf(entry);
    }
  }
  MoveMatchesToEnd(group.entries, IsDisabledLegacyEntry);
}

// Takes from `order` the numbers without an option or without a group. Nothing when an option's
// group may have been lost to damage.
std::optional<Assignments> AssignGroups(std::vector<uint16_t>& order, ConstByteSpan image,
                                        const BbsTable& table) {
  std::vector<LEGACY_DEV_ORDER_GROUP> unused = ReadLegacyGroups(image);
  Assignments assignments;
  std::vector<uint16_t> kept;
  for (const uint16_t number : order) {
    BOOT_OPTION* option = FindBootOption(number);
    if (!option) continue;
    if (option->is_legacy()) {
      const auto group = std::ranges::find_if(unused, [&](const LEGACY_DEV_ORDER_GROUP& group) {
        return IsCandidate(*option, group) &&
               MatchBbsEntryToOption(*option, group, table.HandleOf(BbsIndexOf(group.entries[0])));
      });
      if (group == unused.end() && EndsInInvalidGroup(image)) return std::nullopt;
      if (group == unused.end()) continue;
      assignments.emplace_back(option, std::move(*group));
      unused.erase(group);
    }
    kept.push_back(number);
  }
  order = std::move(kept);
  return assignments;
}

// Lays the groups out one after the other and tells each option where its group is.
Bytes BuildImage(const Assignments& assignments) {
  Bytes image;
  for (const auto& [option, group] : assignments) {
    option->group_offset = image.size();
    AppendLegacyGroup(image, group);
  }
  return image;
}

void WriteGroupCount(uint16_t count) {
  WriteNvram(u"LegacyDev", kLegacyOrderGuid, kVolatileBootVariable, BytesOf(count));
  WriteNvram(u"LegacyGroup", kLegacyOrderGuid, kVolatileBootVariable, BytesOf(uint16_t{0}));
}

}  // namespace

void LoadLegacyBootOptions() {
  const auto table = GetBbsTable();
  if (!table) return;
  uint32_t attributes = 0;
  const auto stored = ReadNvram(kLegacyOrderName, kLegacyOrderGuid, &attributes);
  std::vector<uint16_t> order = ReadOrder(kBootOptionKind);
  if (!stored || order.empty()) return WriteGroupCount(0);

  auto assignments = AssignGroups(order, *stored, *table);
  if (!assignments) return;
  for (auto& [option, group] : *assignments) {
    SettleDisabledDevices(group, *table);
    option->devices.clear();
    for (const uint16_t entry : group.entries) {
      option->devices.push_back({BbsIndexOf(entry), NameLegacyDevice(*table, BbsIndexOf(entry))});
    }
  }
  WriteNvram(kLegacyOrderName, kLegacyOrderGuid, attributes, BuildImage(*assignments));
  WriteOrder(kBootOptionKind, order);
  WriteGroupCount(assignments->size());
}

void SyncLegacyOrderWithBootOrder(Bytes& image) {
  const std::vector<uint16_t> order = ReadOrder(kBootOptionKind);
  if (order.empty() || !GetBbsTable()) return;

  const std::vector<LEGACY_DEV_ORDER_GROUP> groups = ReadLegacyGroups(image);
  Assignments assignments;
  for (const uint16_t number : order) {
    BOOT_OPTION* option = FindBootOption(number);
    if (!option) return;
    if (option->devices.empty()) continue;
    const auto group = std::ranges::find_if(groups, [&](const LEGACY_DEV_ORDER_GROUP& group) {
      return IsCandidate(*option, group) &&
             std::ranges::count(group.entries, option->devices[0].bbs_index) != 0;
    });
    if (group != groups.end()) {
      assignments.emplace_back(option, *group);
    } else if (EndsInInvalidGroup(image)) {
      return;
    }
  }

  const size_t size = image.size();
  image = BuildImage(assignments);
  image.resize(std::max(size, image.size()));
  if (ReadNvram(kLegacyOrderName, kLegacyOrderGuid) != image) {
    SignalNamedEvent(kBootOrderChangedEvent);
  }
}

std::optional<LEGACY_DEV_ORDER_GROUP> ReadCachedLegacyGroup(const BOOT_OPTION& option) {
  if (option.devices.empty()) return std::nullopt;
  return ReadLegacyGroup(GetVariableData(kLegacyOrderVariable), option.group_offset);
}

bool HasEnabledLegacyDevice(const BOOT_OPTION& option) {
  // A hand-over has not assigned the groups; its one option then has the first.
  const auto group = ReadLegacyGroup(GetVariableData(kLegacyOrderVariable), option.group_offset);
  return group && !group->entries.empty() && !IsDisabledLegacyEntry(group->entries[0]);
}
