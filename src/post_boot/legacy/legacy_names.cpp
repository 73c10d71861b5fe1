#include "post_boot/legacy/legacy_names.h"

#include <algorithm>

#include "platform/device_path.h"
#include "platform/format.h"
#include "platform/hardware.h"
#include "platform/protocol.h"
#include "platform/uefi/media.h"
#include "post_boot/legacy/legacy_groups.h"
#include "post_boot/options/option_names.h"
#include "resources/strings/common.h"
#include "setup_core/hii/hii_strings.h"
#include "support/ata_identify.h"
#include "support/byte_reader.h"

namespace {

constexpr size_t kMaxNameLength = 50;
constexpr char16_t kUnknown[] = u"Unknown";

constexpr uint8_t kIscsiSubType = 19;
constexpr uint8_t kUsbPhysicalClass = 5;
constexpr uint8_t kUsbMassStorageClass = 8;
constexpr size_t kMacLength = 6;

// A number in a device-path node: where it lies after the node's header, and its width.
struct NodeField {
  uint8_t offset = 0;
  uint8_t width = 0;
};

struct ConnectionName {
  uint8_t sub_type;
  uint16_t format_id;
  NodeField first = {};
  NodeField second = {};
};

constexpr NodeField kUsbDeviceClass = {4, 1};

constexpr ConnectionName kConnectionNames[] = {
    {MSG_SCSI_DP, StringId::kPathScsi, {0, 2}, {2, 2}},                   // Target, LUN.
    {MSG_FIBRECHANNEL_DP, StringId::kPathFibreChannel, {4, 8}, {12, 8}},  // Name, LUN.
    {MSG_1394_DP, StringId::kPath1394},
    {MSG_USB_DP, StringId::kPathUsb, {0, 1}},                 // Parent port.
    {MSG_I2O_DP, StringId::kPathI2o, {0, 4}},                 // Target.
    {MSG_INFINIBAND_DP, StringId::kPathInfiniBand, {36, 8}},  // Device.
    {MSG_VENDOR_DP, StringId::kPathVendor},
    {MSG_IPv4_DP, StringId::kPathIpv4, {8, 2}},   // Local port.
    {MSG_IPv6_DP, StringId::kPathIpv6, {32, 2}},  // Local port.
    {MSG_UART_DP, StringId::kPathUart, {4, 8}},   // Baud rate.
    {MSG_USB_CLASS_DP, StringId::kPathUsbClass, kUsbDeviceClass},
    {MSG_DEVICE_LOGICAL_UNIT_DP, StringId::kPathUsbLogicalUnit, {0, 1}},  // LUN.
    {MSG_SATA_DP, StringId::kPathUsbSata, {0, 2}},                        // Port.
    {kIscsiSubType, StringId::kPathIscsi, {4, 8}},                        // LUN.
};

constexpr std::pair<uint16_t, uint16_t> kTypeNames[] = {
    {kBbsFloppy, StringId::kDeviceFloppy},
    {kBbsHardDisk, StringId::kDeviceHardDisk},
    {kBbsCdRom, StringId::kDeviceCdRom},
    {kBbsUsb, StringId::kDeviceUsb},
    {kBbsEmbeddedNetwork, StringId::kDeviceEmbeddedNetwork},
    {kBbsBootEntryVector, StringId::kDeviceBev},
};

uint64_t ReadField(const DevicePathNode* node, NodeField field) {
  ByteReader in(NodeData(node));
  in.Skip(field.offset);
  return in.Le(field.width);
}

// Entry 0 of the table is the floppy drive; the IDE drives follow, two for each channel.
bool IsSerialAtaDrive(const BbsTable& table, size_t bbs_index) {
  if (bbs_index == 0 || (bbs_index - 1) / 2 >= table.channels.size()) return false;
  const HDD_INFO& channel = table.channels[(bbs_index - 1) / 2];
  const uint16_t capabilities = channel.identify[(bbs_index - 1) % 2][ata::kSataCapabilitiesWord];
  return capabilities != ata::kNotReported && (capabilities & ata::kSataSpeeds) != 0;
}

std::u16string NameAtaConnection(const ATAPI_DEVICE_PATH& node, bool serial) {
  constexpr uint16_t kPlaces[] = {StringId::kPrimaryMaster, StringId::kPrimarySlave,
                                  StringId::kSecondaryMaster, StringId::kSecondarySlave};
  const size_t place = node.PrimarySecondary * 2 + node.SlaveMaster;
  if (serial) return Format(GetOwnText(StringId::kPathSata), place);
  return place < std::size(kPlaces) ? GetOwnText(kPlaces[place]) : kUnknown;
}

std::u16string NameMacAddress(const MAC_ADDR_DEVICE_PATH& node) {
  std::string address;
  for (size_t i = 0; i < kMacLength; ++i)
    address += Format(i ? ":%02X" : "%02X", node.MacAddress[i]);
  return Format(GetOwnText(StringId::kPathMac), address);
}

std::optional<std::u16string> NameConnection(const DevicePathNode* node, bool serial_ata) {
  if (node->Type != MESSAGING_DEVICE_PATH) return std::nullopt;
  if (const auto* ata = NodeAs<ATAPI_DEVICE_PATH>(node)) return NameAtaConnection(*ata, serial_ata);
  if (const auto* mac = NodeAs<MAC_ADDR_DEVICE_PATH>(node)) return NameMacAddress(*mac);

  const auto row = std::ranges::find(kConnectionNames, node->SubType, &ConnectionName::sub_type);
  if (row == std::end(kConnectionNames)) return std::nullopt;
  uint16_t format_id = row->format_id;
  if (node->SubType == MSG_USB_CLASS_DP) {
    const uint64_t device_class = ReadField(node, kUsbDeviceClass);
    if (device_class == kUsbPhysicalClass) format_id = StringId::kPathUsbPhysical;
    if (device_class == kUsbMassStorageClass) format_id = StringId::kPathUsbMassStorage;
  }
  return Format(GetOwnText(format_id), ReadField(node, row->first), ReadField(node, row->second));
}

// The last connection on the way to the device decides.
std::u16string BuildLegacyDeviceNames(const BbsTable& table, size_t bbs_index) {
  std::u16string name = kUnknown;
  for (const DevicePathNode* node : NodesOf(DevicePathOf(table.HandleOf(bbs_index)))) {
    name = NameConnection(node, IsSerialAtaDrive(table, bbs_index)).value_or(name);
  }
  return name;
}

std::u16string NameType(uint16_t device_type) {
  for (const auto& [type, string_id] : kTypeNames) {
    if (type == device_type) return GetOwnText(string_id);
  }
  return kUnknown;
}

std::u16string ReadDescription(uint64_t address) {
  std::u16string text;
  while (text.size() < kMaxNameLength) {
    const uint8_t character = ReadMmio8(address + text.size());
    if (character == 0) break;
    text += character;
  }
  return text;
}

const DevicePathNode* FindDrivePath(const BBS_TABLE& entry) {
  if (const DevicePathNode* path = DevicePathOf(entry.handle)) return path;
  if (entry.device_type == kBbsCdRom) return nullptr;
  for (const EFI_HANDLE handle : LocateHandles<EFI_BLOCK_IO_PROTOCOL>()) {
    const auto* drive = FindNode<LEGACY_DRIVE_DEVICE_PATH>(DevicePathOf(handle));
    if (drive && drive->bus == entry.bus && drive->device == entry.device &&
        drive->function == entry.function && drive->drive_number == entry.assigned_drive_number) {
      return DevicePathOf(handle);
    }
  }
  return nullptr;
}

}  // namespace

std::u16string NameLegacyDevice(const BbsTable& table, uint16_t bbs_index) {
  const BBS_TABLE* entry = table.Find(bbs_index);
  if (!entry) return kUnknown;

  const uint64_t description = entry->description_segment * 16 + entry->description_offset;
  std::u16string name = description != 0 ? ReadDescription(description)
                                         : BuildLegacyDeviceNames(table, bbs_index) + u' ' +
                                               NameType(entry->device_type);
  if (const auto size = GetDevicePathSizeText(FindDrivePath(*entry))) {
    name = Format(u"%s %s ", WithoutTrailingBlanks(name), *size);
  }
  return name.substr(0, kMaxNameLength);
}

std::optional<std::u16string> GetLegacyDeviceName(const BOOT_OPTION& option) {
  const auto group = ReadCachedLegacyGroup(option);
  if (!group || group->entries.empty()) return std::nullopt;
  if (IsDisabledLegacyEntry(group->entries[0])) return u"Disabled in BBS Order";
  const auto device =
      std::ranges::find(option.devices, group->entries[0], &LEGACY_DEVICE_RECORD::bbs_index);
  return device != option.devices.end() ? device->name : option.name;
}
