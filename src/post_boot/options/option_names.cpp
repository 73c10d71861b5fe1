#include "post_boot/options/option_names.h"

#include <algorithm>

#include "platform/debug.h"
#include "platform/format.h"
#include "platform/protocol.h"
#include "platform/uefi/media.h"
#include "post_boot/boot/boot_paths.h"
#include "post_boot/legacy/bbs_table.h"
#include "post_boot/legacy/legacy_names.h"
#include "post_boot/options/drive_identity.h"
#include "post_boot/options/option_tables.h"

namespace {

constexpr uint32_t kUnknownBlockSize = 0xFFFF;
constexpr int kMebibyteShift = 20;

bool LeadsToDisk(const DevicePathNode* node) {
  constexpr uint8_t kDiskBuses[] = {MSG_ATAPI_DP, MSG_USB_DP, MSG_SATA_DP, MSG_NVME_NAMESPACE_DP};
  return (node->Type == MESSAGING_DEVICE_PATH && std::ranges::count(kDiskBuses, node->SubType)) ||
         NodeAs<LEGACY_DRIVE_DEVICE_PATH>(node);
}

std::optional<std::u16string> GetBlockDeviceSizeText(const DevicePathNode* path) {
  const EFI_HANDLE device = LocateDevice(EFI_BLOCK_IO_PROTOCOL::kGuid, path);
  if (!device) return std::nullopt;
  const auto& media = *HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(GetChildBlockIoHandle(device))->Media;
  if (!media.MediaPresent || media.BlockSize == kUnknownBlockSize) return std::nullopt;
  return Format(u" (%dMB) ", (media.LastBlock + 1) * media.BlockSize >> kMebibyteShift);
}

}  // namespace

std::u16string WithoutTrailingBlanks(std::u16string_view text) {
  return std::u16string(text.substr(0, text.find_last_not_of(u' ') + 1));
}

std::optional<std::u16string> GetDevicePathSizeText(const DevicePathNode* path) {
  if (std::ranges::none_of(NodesOf(path), LeadsToDisk)) return std::nullopt;
  return GetBlockDeviceSizeText(path);
}

std::u16string GetBootOptionDisplayName(const BOOT_OPTION& option) {
  return option.is_legacy() ? GetLegacyDeviceName(option).value_or(u"") : option.name;
}

void RenameDiskBootOptions() {
  for (BOOT_OPTION& option : gBootOptions) {
    if (!NodeAs<HARDDRIVE_DEVICE_PATH>(PathOf(option))) continue;
    if (auto name = BuildDiskOptionName(PathOf(option), option.name)) {
      option.name = *name;
      DebugPrint("Boot: option named \"%s\"\n", option.name);
    }
  }
}

std::optional<std::u16string> BuildDiskOptionName(const DevicePathNode* path,
                                                  std::u16string_view name) {
  const auto full_path = ExpandHardDriveDevicePath(path);
  if (!full_path) return std::nullopt;
  if (!LocateDevice(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid, full_path->get())) {
    return Format(u"%s (Drive not present)", name);
  }
  const EFI_HANDLE partition = LocateDevice(EFI_BLOCK_IO_PROTOCOL::kGuid, full_path->get());
  const EFI_HANDLE disk = partition ? GetChildBlockIoHandle(partition) : nullptr;
  if (disk == partition) return std::nullopt;

  const std::u16string model = GetAtaModelName(disk);
  const std::optional<uint8_t> port = GetBoardPort(disk);
  if (port == kM2Port) return Format(u"%s (M.2: %s)", name, model);
  if (port) return Format(u"%s (SATA6G_%d: %s)", name, *port + 1, model);
  return model.empty() ? std::u16string(name) : Format(u"%s (%s)", name, model);
}
