#include "setup_core/boot/order_views.h"

#include <algorithm>

#include "platform/device_path.h"
#include "platform/format.h"
#include "platform/variable.h"
#include "setup_core/boot/legacy_order.h"
#include "setup_core/boot/load_options.h"
#include "setup_core/host.h"
#include "setup_core/services/named_event.h"
#include "setup_core/variables/variable_cache.h"
#include "support/byte_writer.h"

namespace {

using Order = std::vector<uint16_t>;

constexpr char16_t kBootOrderName[] = u"BootOrder";

// What tells the boot order from the driver order.
struct OptionTable {
  std::vector<BOOT_OPTION>& options;
  uint16_t marker;
  const char16_t* option_name_format;
  const char16_t* order_name;
};

OptionTable TableOf(uint32_t index) {
  if (index == kBootOrderVariable) {
    return {gBootOptions, gBootOrderDisabledMarker, u"Boot%04X", kBootOrderName};
  }
  return {gDriverOptions, gDriverOrderDisabledMarker, u"Driver%04X", u"DriverOrder"};
}

bool Contains(const Order& order, uint16_t entry) {
  return std::find(order.begin(), order.end(), entry) != order.end();
}

bool IsDisabled(const BOOT_OPTION& option) { return !option.is_active() && !option.is_hidden(); }

void MarkDisabledOptions(const OptionTable& table, ByteSpan bytes) {
  Order order = DecodeOrder(bytes);
  for (uint16_t& entry : order) {
    const BOOT_OPTION* option = FindLoadOption(table.options, entry);
    if (option && IsDisabled(*option)) entry = table.marker;
  }
  CopyInto(bytes, ElementBytes(order));
}

void MarkDisabledDevices(ByteSpan image) {
  for (LEGACY_DEV_ORDER_GROUP& group : ReadLegacyGroups(image)) {
    for (uint16_t& entry : group.entries) {
      if (entry & kLegacyEntryDisabled) entry = gBootOrderDisabledMarker;
    }
    CopyInto(image.subspan(group.offset + LEGACY_DEV_ORDER_GROUP::kHeaderSize),
             ElementBytes(group.entries));
  }
}

// Options have come and gone since the default order was recorded, and a view needs one place for
// each. Those that it does not name keep their state and follow.
Order FitToOptions(const OptionTable& table, const Order& default_order) {
  Order enabled, disabled, hidden;
  const auto place = [&](const BOOT_OPTION& option, bool enable) {
    Order& run = option.is_hidden() ? hidden : enable ? enabled : disabled;
    if (!Contains(run, option.number)) run.push_back(option.number);
  };
  for (const uint16_t number : default_order) {
    if (const BOOT_OPTION* option = FindLoadOption(table.options, number)) place(*option, true);
  }
  for (const BOOT_OPTION& option : table.options) {
    if (!Contains(default_order, option.number)) place(option, option.is_active());
  }
  enabled.insert(enabled.end(), disabled.size(), table.marker);
  enabled.insert(enabled.end(), hidden.begin(), hidden.end());
  return enabled;
}

// An empty value deletes the variable, which need not have been there.
bool IsStored(EFI_STATUS status, ConstByteSpan value) {
  return !EFI_ERROR(status) || (value.empty() && status == EFI_NOT_FOUND);
}

// The status of a write as a save sees it: a full store refuses also the rewrite of a variable
// that it holds unchanged, which loses nothing.
EFI_STATUS StoreStatus(EFI_STATUS status, ConstByteSpan value, const std::optional<Bytes>& before) {
  const bool stored = IsStored(status, value) || (before && std::ranges::equal(*before, value));
  return stored ? EFI_SUCCESS : status;
}

// The first of two failures.
EFI_STATUS FirstFailure(EFI_STATUS first, EFI_STATUS second) {
  return EFI_ERROR(first) ? first : second;
}

// The table takes the new state only once it is stored, so that it never shows what NVRAM lacks.
EFI_STATUS SaveActiveState(const OptionTable& table, BOOT_OPTION& option, bool active) {
  uint32_t attributes = option.attributes;
  if (!option.is_hidden()) {
    attributes &= ~BOOT_OPTION::kActive;
    if (active) attributes |= BOOT_OPTION::kActive;
  }
  const std::u16string name = Format(table.option_name_format, option.number);
  std::optional<Bytes> stored = ReadNvram(name.c_str(), kGlobalVariableGuid);
  if (stored) {
    const std::optional<Bytes> before = stored;
    CopyInto(*stored, BytesOf(attributes));
    const EFI_STATUS status =
        WriteNvram(name.c_str(), kGlobalVariableGuid, kStoredRuntimeVariable, *stored);
    if (const EFI_STATUS kept = StoreStatus(status, *stored, before); EFI_ERROR(kept)) return kept;
  }
  option.attributes = attributes;
  return EFI_SUCCESS;
}

// The disabled options take the places of the markers. The result names each option once.
Order FillDisabledPlaces(const OptionTable& table, const Order& view) {
  Order order;
  auto next_disabled = table.options.begin();
  for (const uint16_t entry : view) {
    if (entry == table.marker) {
      next_disabled = std::find_if(next_disabled, table.options.end(), IsDisabled);
      if (next_disabled != table.options.end()) order.push_back((next_disabled++)->number);
    } else if (FindLoadOption(table.options, entry) && !Contains(order, entry)) {
      order.push_back(entry);
    }
  }
  for (const BOOT_OPTION& option : table.options) {
    if (!Contains(order, option.number)) order.push_back(option.number);
  }
  return order;
}

EFI_STATUS SaveOptionOrder(uint32_t index) {
  const OptionTable table = TableOf(index);
  const Order view = DecodeOrder(gVariableCache[index]);
  // One without the other means that the options were never loaded, not that all are disabled.
  if (view.empty() != table.options.empty()) return EFI_SUCCESS;

  EFI_STATUS result = EFI_SUCCESS;
  for (BOOT_OPTION& option : table.options) {
    result = FirstFailure(result, SaveActiveState(table, option, Contains(view, option.number)));
  }
  const Bytes order = EncodeOrder(FillDisabledPlaces(table, view));
  const std::optional<Bytes> before = ReadNvram(table.order_name, kGlobalVariableGuid);
  const bool changed = before.value_or(Bytes()) != order;
  if (changed && index == kBootOrderVariable) SignalNamedEvent(kBootOrderChangedEvent);
  const EFI_STATUS status =
      WriteNvram(table.order_name, kGlobalVariableGuid, kStoredRuntimeVariable, order);
  return FirstFailure(result, StoreStatus(status, order, before));
}

// Gives the markers of a group the devices that it no longer lists, and collects their paths.
void RestoreDisabledDevices(const BOOT_OPTION& option, LEGACY_DEV_ORDER_GROUP& group,
                            ByteWriter& paths) {
  const auto handles = setup_host::ListBbsDeviceHandles().value_or(std::vector<EFI_HANDLE>());
  for (const LEGACY_DEVICE_RECORD& device : option.devices) {
    if (Contains(group.entries, device.bbs_index)) continue;
    const auto place =
        std::find(group.entries.begin(), group.entries.end(), gBootOrderDisabledMarker);
    if (place == group.entries.end()) return;
    *place = device.bbs_index | kLegacyEntryDisabled;
    if (device.bbs_index >= handles.size()) continue;
    if (const DevicePathNode* path = DevicePathOf(handles[device.bbs_index])) {
      paths.Append(DevicePath(path).bytes());
    }
  }
}

EFI_STATUS WriteLegacyOrder(const Bytes& order, ConstByteSpan disabled_paths) {
  uint32_t attributes = 0;
  const std::optional<Bytes> stored = ReadNvram(kLegacyOrderName, kLegacyOrderGuid, &attributes);
  if (stored && stored != order) SignalNamedEvent(kBootOrderChangedEvent);
  const EFI_STATUS order_status = WriteNvram(kLegacyOrderName, kLegacyOrderGuid,
                                             stored ? attributes : kStoredRuntimeVariable, order);
  const std::optional<Bytes> stored_paths = ReadNvram(kDisabledDevicesName, kDisabledDevicesGuid);
  const EFI_STATUS paths_status =
      WriteNvram(kDisabledDevicesName, kDisabledDevicesGuid, kStoredBootVariable, disabled_paths);
  return FirstFailure(StoreStatus(order_status, order, stored),
                      StoreStatus(paths_status, disabled_paths, stored_paths));
}

// The groups follow "BootOrder", which has been saved before.
EFI_STATUS SaveBootOrders() {
  const Bytes old_view = CopyVariableCacheEntry(kLegacyOrderVariable);
  const Bytes boot_order = ReadNvram(kBootOrderName, kGlobalVariableGuid).value_or(Bytes());
  Bytes view, order;
  ByteWriter disabled_paths;
  for (const uint16_t number : DecodeOrder(boot_order)) {
    BOOT_OPTION* option = FindBootOption(number);
    if (!option) break;
    if (!option->is_legacy() || option->devices.empty()) continue;
    std::optional<LEGACY_DEV_ORDER_GROUP> group = ReadLegacyGroup(old_view, option->group_offset);
    if (!group) break;
    option->group_offset = view.size();
    AppendLegacyGroup(view, *group);
    RestoreDisabledDevices(*option, *group, disabled_paths);
    AppendLegacyGroup(order, *group);
  }
  if (order.empty()) return EFI_SUCCESS;

  view.resize(std::max(view.size(), old_view.size()));
  order.resize(view.size());
  gVariableCache.Assign(kLegacyOrderVariable, view);
  return WriteLegacyOrder(order, disabled_paths.bytes());
}

}  // namespace

void MarkDisabledEntries(uint32_t index, ByteSpan order) {
  if (index == kLegacyOrderVariable) {
    MarkDisabledDevices(order);
  } else {
    MarkDisabledOptions(TableOf(index), order);
  }
}

void LoadDefaultOrder(uint32_t index, ConstByteSpan default_order) {
  Bytes view = CopyBytes(default_order);
  if (index == kLegacyOrderVariable) {
    setup_host::SyncLegacyOrder(view);
    MarkDisabledDevices(view);
  } else if (const OptionTable table = TableOf(index); !table.options.empty()) {
    view = EncodeOrder(FitToOptions(table, DecodeOrder(default_order)));
  }
  gVariableCache.Assign(index, view);
}

EFI_STATUS SaveOrderView(uint32_t index) {
  return index == kLegacyOrderVariable ? SaveBootOrders() : SaveOptionOrder(index);
}
