#include "board/boot/drive_options.h"

#include <algorithm>

#include "board/board.h"
#include "board/boot/load_option.h"
#include "board/inventory/storage_controllers.h"
#include "platform/file.h"
#include "platform/protocol.h"
#include "support/byte_reader.h"
#include "support/byte_writer.h"

namespace board {
namespace {

constexpr char16_t kDefaultLoader[] = u"\\EFI\\BOOT\\BOOTX64.EFI";

// For each option that the board made: its number (16 bits) and the CRC-32 of its path. The
// checksum tells when a number has since been given to somebody else's option.
constexpr char16_t kOwnOptions[] = u"DriveBootOptions";

struct AtaIdentity {
  uint8_t before[54];
  char model[40];  // Each pair of characters is swapped.
  uint8_t after[418];
};

std::u16string AtaModelOf(EFI_HANDLE volume) {
  const DevicePathNode* path = DevicePathOf(volume);
  EFI_HANDLE drive = nullptr;
  if (EFI_ERROR(gBS->LocateDevicePath(&EFI_DISK_INFO_PROTOCOL::kGuid, &path, &drive))) return {};
  auto* info = HandleProtocol<EFI_DISK_INFO_PROTOCOL>(drive);
  AtaIdentity identity{};
  uint32_t size = sizeof(identity);
  if ((info->Interface != kDiskInfoAhciGuid && info->Interface != kDiskInfoIdeGuid) ||
      EFI_ERROR(info->Identify(info, &identity, &size))) {
    return {};
  }
  std::u16string model;
  for (size_t i = 0; i < sizeof(identity.model) && identity.model[i ^ 1] != 0; ++i) {
    model += static_cast<uint8_t>(identity.model[i ^ 1]);
  }
  return model.substr(0, model.find_last_not_of(u' ') + 1);
}

std::u16string Describe(EFI_HANDLE volume, const ScopedFile& root) {
  std::u16string name = AtaModelOf(volume);
  if (name.empty()) name = root.Volume().value_or(VolumeInfo{}).label;
  return name.empty() ? u"UEFI OS" : u"UEFI: " + name;
}

// Where a drive is, in the order in which new options for drives are made.
enum class DrivePlace { kChipsetSata, kAddOnController, kUsb };

DrivePlace PlaceOf(const DevicePathNode* path) {
  if (FindNode<USB_DEVICE_PATH>(path)) return DrivePlace::kUsb;
  return IsOnChipsetSata(path) ? DrivePlace::kChipsetSata : DrivePlace::kAddOnController;
}

// The board's own SATA ports come first, then the drives of add-on controllers, then USB drives.
// The firmware finds a card in a slot of the chipset before the chipset's SATA function.
std::vector<LoadOption> FindLoaders() {
  std::vector<LoadOption> loaders;
  for (const DrivePlace place :
       {DrivePlace::kChipsetSata, DrivePlace::kAddOnController, DrivePlace::kUsb}) {
    for (EFI_HANDLE volume : LocateHandles<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()) {
      const DevicePathNode* path = DevicePathOf(volume);
      if (!path || PlaceOf(path) != place) continue;
      const ScopedFile root = ScopedFile::OpenVolume(volume);
      if (!root.Open(kDefaultLoader)) continue;
      loaders.push_back({Describe(volume, root), DevicePath(path).AppendFile(kDefaultLoader)});
    }
  }
  return loaders;
}

// An option's path may be the short form, which starts at the partition.
bool Starts(const LoadOption& option, const LoadOption& loader) {
  const auto* partition = FindNode(loader.path.get(), MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP);
  return option.path == loader.path || (partition && option.path == DevicePath(partition));
}

uint32_t PathChecksum(const LoadOption& option) {
  uint32_t crc = 0;
  gBS->CalculateCrc32(option.path.get(), option.path.bytes().size(), &crc);
  return crc;
}

uint16_t FreeNumber(const std::map<uint16_t, LoadOption>& options) {
  uint16_t number = 1;  // The stock firmware takes 0 at every start.
  while (options.contains(number)) ++number;
  return number;
}

}  // namespace

void RefreshDriveBootOptions() {
  const std::vector<LoadOption> loaders = FindLoaders();
  std::map<uint16_t, LoadOption> options = ReadBootOptions();
  const Bytes own_before = ReadNvram(kOwnOptions, kBoardVariableGuid).value_or(Bytes{});
  ByteWriter own;

  for (ByteReader in(own_before); in.ok() && !in.at_end();) {
    const auto option = options.find(in.Le16());
    const uint32_t checksum = in.Le32();
    if (option == options.end() || PathChecksum(option->second) != checksum) continue;
    if (std::any_of(loaders.begin(), loaders.end(),
                    [&](const LoadOption& loader) { return Starts(option->second, loader); })) {
      own.Le16(option->first).Le32(checksum);
    } else {
      DeleteBootOption(option->first);
      options.erase(option);
    }
  }

  for (const LoadOption& loader : loaders) {
    const bool known = std::any_of(options.begin(), options.end(),
                                   [&](const auto& entry) { return Starts(entry.second, loader); });
    const uint16_t number = FreeNumber(options);
    if (known || EFI_ERROR(AppendBootOption(number, loader))) continue;
    options[number] = loader;
    own.Le16(number).Le32(PathChecksum(loader));
  }

  if (own.bytes() != own_before) {
    WriteNvram(kOwnOptions, kBoardVariableGuid, kStoredBootVariable, own.bytes());
  }
}

}  // namespace board
