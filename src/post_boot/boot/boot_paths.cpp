#include "post_boot/boot/boot_paths.h"

#include <algorithm>

#include "platform/pool.h"
#include "platform/protocol.h"
#include "platform/uefi/media.h"
#include "platform/uefi/usb.h"
#include "support/text.h"

namespace {

struct [[gnu::packed]] USB_CLASS_DEVICE_PATH {
  static constexpr uint8_t kType = MESSAGING_DEVICE_PATH;
  static constexpr uint8_t kSubType = MSG_USB_CLASS_DP;

  DevicePathNode Header;
  uint16_t VendorId;  // All ones in any field match everything.
  uint16_t ProductId;
  uint8_t DeviceClass;
  uint8_t DeviceSubClass;
  uint8_t DeviceProtocol;
};

// The serial number follows, in UTF-16.
struct [[gnu::packed]] USB_WWID_DEVICE_PATH {
  static constexpr uint8_t kType = MESSAGING_DEVICE_PATH;
  static constexpr uint8_t kSubType = MSG_USB_WWID_DP;

  DevicePathNode Header;
  uint16_t InterfaceNumber;
  uint16_t VendorId;
  uint16_t ProductId;
};

bool IsSamePartition(const HARDDRIVE_DEVICE_PATH& a, const HARDDRIVE_DEVICE_PATH& b) {
  return a.PartitionNumber == b.PartitionNumber && a.SignatureType == b.SignatureType &&
         std::ranges::equal(a.Signature, b.Signature);
}

template <typename T>
bool MatchesField(T wanted, T actual) {
  return wanted == static_cast<T>(-1) || wanted == actual;
}

std::u16string ReadSerialNumber(EFI_USB_IO_PROTOCOL* usb, uint8_t string_index) {
  uint16_t* languages = nullptr;
  uint16_t table_size = 0;
  char16_t* text = nullptr;
  if (EFI_ERROR(usb->UsbGetSupportedLanguages(usb, &languages, &table_size)) || table_size == 0 ||
      EFI_ERROR(usb->UsbGetStringDescriptor(usb, languages[0], string_index, &text))) {
    return {};
  }
  const PoolPtr<char16_t> owned(text);
  return std::u16string(ViewOf(text));
}

bool MatchesUsbDevice(const DevicePathNode* node, EFI_USB_IO_PROTOCOL* usb) {
  EFI_USB_DEVICE_DESCRIPTOR device{};
  if (EFI_ERROR(usb->UsbGetDeviceDescriptor(usb, &device))) return false;
  if (const auto* wanted = NodeAs<USB_CLASS_DEVICE_PATH>(node)) {
    return MatchesField(wanted->VendorId, device.IdVendor) &&
           MatchesField(wanted->ProductId, device.IdProduct) &&
           MatchesField(wanted->DeviceClass, device.DeviceClass) &&
           MatchesField(wanted->DeviceSubClass, device.DeviceSubClass) &&
           MatchesField(wanted->DeviceProtocol, device.DeviceProtocol);
  }
  const auto* wanted = NodeAs<USB_WWID_DEVICE_PATH>(node);
  return wanted->VendorId == device.IdVendor && wanted->ProductId == device.IdProduct &&
         Utf16FromBytes(NodeBytes(node).subspan(sizeof(*wanted))) ==
             ReadSerialNumber(usb, device.StrSerialNumber);
}

DevicePath DefaultLoaderOn(EFI_HANDLE volume) {
  return DevicePath(DevicePathOf(volume)).AppendFile(kRemovableMediaFileName);
}

bool HoldsDefaultLoader(EFI_HANDLE volume) {
  EFI_HANDLE image = nullptr;
  if (!HasProtocol(volume, EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid) ||
      EFI_ERROR(LoadBootImage(DefaultLoaderOn(volume).get(), image))) {
    return false;
  }
  gBS->UnloadImage(image);
  return true;
}

EFI_HANDLE ExpandRemovableMediaPath(const DevicePathNode* path) {
  if (!NodeAs<USB_CLASS_DEVICE_PATH>(path) && !NodeAs<USB_WWID_DEVICE_PATH>(path)) return nullptr;
  for (const EFI_HANDLE device : LocateHandles<EFI_USB_IO_PROTOCOL>()) {
    if (!MatchesUsbDevice(path, HandleProtocol<EFI_USB_IO_PROTOCOL>(device))) continue;
    for (const ProtocolUse& use : ListProtocolUses(device, EFI_DISK_IO_PROTOCOL::kGuid)) {
      if (HoldsDefaultLoader(use.entry.ControllerHandle)) return use.entry.ControllerHandle;
    }
  }
  return nullptr;
}

EFI_HANDLE LocateWholeVolume(const DevicePathNode* path) {
  const DevicePathNode* rest = nullptr;
  const EFI_HANDLE volume = LocateDevice(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid, path, &rest);
  return NodesOf(rest).empty() ? volume : nullptr;
}

// A drive only notices that its medium has changed when it is read.
void TouchMedium(EFI_HANDLE volume) {
  auto* block_io = HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(volume);
  if (!block_io) return;
  Bytes block(block_io->Media->BlockSize);
  block_io->ReadBlocks(block_io, block_io->Media->MediaId, 0, block.size(), block.data());
}

}  // namespace

std::optional<DevicePath> ExpandHardDriveDevicePath(const DevicePathNode* path) {
  const auto* wanted = NodeAs<HARDDRIVE_DEVICE_PATH>(path);
  if (!wanted) return std::nullopt;
  for (const EFI_HANDLE handle : LocateHandles<EFI_BLOCK_IO_PROTOCOL>()) {
    if (!HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(handle)->Media->LogicalPartition) continue;
    const auto nodes = NodesOf(DevicePathOf(handle));
    const auto* partition = nodes.empty() ? nullptr : NodeAs<HARDDRIVE_DEVICE_PATH>(nodes.back());
    if (!partition || !IsSamePartition(*partition, *wanted)) continue;
    const auto* rest =
        reinterpret_cast<const DevicePathNode*>(NodeBytes(path).data() + path->Length);
    return DevicePath(DevicePathOf(handle)).Append(rest);
  }
  return std::nullopt;
}

std::optional<DevicePath> FindDefaultLoader(const DevicePathNode* path) {
  EFI_HANDLE volume = ExpandRemovableMediaPath(path);
  if (!volume) volume = LocateWholeVolume(path);
  if (!volume) return std::nullopt;
  const DevicePath loader = DefaultLoaderOn(volume);
  TouchMedium(volume);
  return loader;
}

EFI_STATUS LoadBootImage(const DevicePathNode* path, EFI_HANDLE& image) {
  image = nullptr;
  const EFI_STATUS status = gBS->LoadImage(true, gImageHandle, path, nullptr, 0, &image);
  if (status == EFI_SECURITY_VIOLATION && image) gBS->UnloadImage(image);
  return status;
}
