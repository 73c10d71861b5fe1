#include "setup_core/boot/default_legacy_order.h"

#include <algorithm>

#include "platform/device_path.h"
#include "platform/variable.h"
#include "setup_core/boot/legacy_order.h"
#include "setup_core/host.h"

namespace {

constexpr uint32_t kHardDiskGroup = 2;

bool IsUsbGroup(const LEGACY_DEV_ORDER_GROUP& group, std::span<const EFI_HANDLE> bbs_handles) {
  if (group.entries.empty()) return false;
  const size_t bbs_index = group.entries.front() & ~kLegacyEntryDisabled;
  return bbs_index < bbs_handles.size() && IsUsbDevicePath(bbs_handles[bbs_index]);
}

// Fixed and USB hard disks form two groups of the same type.
bool Correspond(const LEGACY_DEV_ORDER_GROUP& a, const LEGACY_DEV_ORDER_GROUP& b,
                std::span<const EFI_HANDLE> bbs_handles) {
  return a.device_type == b.device_type &&
         (a.device_type != kHardDiskGroup ||
          IsUsbGroup(a, bbs_handles) == IsUsbGroup(b, bbs_handles));
}

}  // namespace

bool IsUsbDevicePath(EFI_HANDLE handle) {
  const DevicePathNode* path = DevicePathOf(handle);
  return FindNode(path, MESSAGING_DEVICE_PATH, MSG_USB_DP) ||
         FindNode(path, MESSAGING_DEVICE_PATH, MSG_USB_CLASS_DP) ||
         FindNode(path, MESSAGING_DEVICE_PATH, MSG_USB_WWID_DP);
}

std::optional<Bytes> MergeDefaultLegacyOrder(ConstByteSpan default_order) {
  const auto bbs_handles = setup_host::ListBbsDeviceHandles();
  const std::optional<Bytes> current = ReadNvram(kLegacyOrderName, kLegacyOrderGuid);
  if (!bbs_handles || !current || current->size() != default_order.size()) return std::nullopt;
  const std::vector<LEGACY_DEV_ORDER_GROUP> defaults = ReadLegacyGroups(default_order);
  if (defaults.empty() || defaults.back().offset + defaults.back().size() != default_order.size()) {
    return std::nullopt;
  }

  Bytes merged;
  for (const LEGACY_DEV_ORDER_GROUP& group : ReadLegacyGroups(*current)) {
    const auto match = std::find_if(defaults.begin(), defaults.end(), [&](const auto& candidate) {
      return Correspond(group, candidate, *bbs_handles);
    });
    if (match != defaults.end()) AppendLegacyGroup(merged, *match);
  }
  return merged.size() == current->size() ? merged : *current;
}
