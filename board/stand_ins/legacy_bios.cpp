/*
 * Serves a fixed table of five boot devices and a small legacy memory region, both held in static
 * arrays. InstallLegacyBios fills the table, stores the boot options and device groups if they are
 * missing, and only then publishes the two protocols. GetBbsInfo hands out the table itself, so
 * the priorities a caller writes there are the ones LegacyBoot later sorts by. The device
 * descriptions and PlaceCopy share one allocator, Place, whose space is never given back.
 */
#include "board/stand_ins/legacy_bios.h"

#include <algorithm>
#include <array>
#include <map>

#include "board/boot/load_option.h"
#include "board/hardware/hardware_bus.h"
#include "board/log.h"
#include "platform/protocol.h"
#include "platform/protocols/legacy_bios.h"
#include "platform/protocols/legacy_region.h"
#include "support/byte_writer.h"

namespace board {
namespace {

constexpr char16_t kOrderName[] = u"LegacyDevOrder";
constexpr EFI_GUID kOrderGuid = "A56074DB-65FE-45F7-BD21-2D2BDD8E9652"_guid;

constexpr PCI_DEVICE_PATH kController = {.Function = 0, .Device = 0x1D};
constexpr uint64_t kRegionAddress = 0xE8000;

struct Device {
  uint16_t type;
  std::string_view description;  // Without one, the driver names the device by its connection.
};

// In the order of the table, whose first entry is always the floppy drive's.
constexpr Device kDevices[] = {
    {kBbsFloppy, ""},   {kBbsHardDisk, "OLDTIMER HD80"}, {kBbsHardDisk, "OLDTIMER HD250"},
    {kBbsHardDisk, ""}, {kBbsCdRom, "SILVER DVD-RW"},
};
constexpr size_t kFirstPresent = 1;

struct Group {
  uint16_t option_number;
  uint16_t type;
  const char16_t* name;
};
constexpr Group kGroups[] = {{0x1000, kBbsHardDisk, u"Hard Drive"},
                             {0x1001, kBbsCdRom, u"CD/DVD Drive"}};

std::array<BBS_TABLE, std::size(kDevices)> table;
std::array<DevicePath, std::size(kDevices)> paths;
std::array<HDD_INFO, 2> channels;

// Only the driver's hardware accesses reach this; the machine's own memory there is left alone.
std::array<uint8_t, 0x400> region;
size_t region_used = 0;

// Hands out space upwards; a block that does not fit leaves region_used as it was. With 14 bytes
// used and an alignment of 16, the next block starts at offset 16, so its address is 0xE8010.
std::optional<uint64_t> Place(ConstByteSpan data, size_t alignment) {
  const size_t offset = AlignUp(region_used, alignment);
  if (offset + data.size() > region.size()) return std::nullopt;
  region_used = offset + CopyInto(ByteSpan(region).subspan(offset), data);
  return kRegionAddress + offset;
}

EFI_STATUS EFIAPI PlaceCopy(const void* data, size_t alignment, size_t size,
                            LEGACY_REGION_PLACEMENT* placement) {
  const auto address = Place({static_cast<const uint8_t*>(data), size}, alignment);
  if (!address) return EFI_OUT_OF_RESOURCES;
  // The placement is optional, but a caller that passes null does not learn the address.
  if (placement) *placement = {*address, size};
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI LegacyBoot(EFI_LEGACY_BIOS_PROTOCOL*, const DevicePathNode*, uint32_t,
                             const void*) {
  // The map sorts by priority as it is filled; of two entries with the same priority the later
  // index stays. Ignored and unprioritized entries hold values above kBbsDoNotBootFrom and so drop
  // out.
  std::map<uint16_t, size_t> by_priority;
  for (size_t index = 0; index < table.size(); ++index) {
    const uint16_t priority = table[index].boot_priority;
    if (priority < kBbsDoNotBootFrom) by_priority[priority] = index;
  }
  std::string devices;
  for (const auto& [priority, index] : by_priority) devices += Format(" %d", index);
  Log("legacy BIOS: boot from%a", devices);
  return EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI GetBbsInfo(EFI_LEGACY_BIOS_PROTOCOL*, uint16_t* hdd_count, HDD_INFO** hdd_info,
                             uint16_t* bbs_count, BBS_TABLE** bbs_table) {
  *hdd_count = channels.size();
  *hdd_info = channels.data();
  *bbs_count = table.size();
  *bbs_table = table.data();
  return EFI_SUCCESS;
}

EFI_LEGACY_BIOS_PROTOCOL bios = {.LegacyBoot = LegacyBoot, .GetBbsInfo = GetBbsInfo};
LEGACY_REGION_PROTOCOL region_service = {.PlaceCopy = PlaceCopy};

void AddDevice(size_t index) {
  // The table index becomes a drive position, two to a channel: indices 1 and 2 are master and
  // slave of channel 0, indices 3 and 4 those of channel 1.
  const uint8_t place = index - kFirstPresent;
  paths[index]
      .AppendNode(ACPI_HID_DEVICE_PATH{.HID = kPciRootBridgeHid})
      .AppendNode(kController)
      .AppendNode(ATAPI_DEVICE_PATH{.PrimarySecondary = static_cast<uint8_t>(place / 2),
                                    .SlaveMaster = static_cast<uint8_t>(place % 2)});
  EFI_HANDLE handle = nullptr;
  InstallProtocol(handle, paths[index].get());

  BBS_TABLE& entry = table[index];
  entry.boot_priority = kBbsUnprioritized;
  entry.device_type = kDevices[index].type;
  entry.handle = handle;
  if (kDevices[index].description.empty()) return;
  // Only the segment of the text is set in the entry, so the text must start on a 16-byte
  // boundary: address 0xE8010 becomes segment 0xE801.
  const auto text = Place(ByteWriter().Asciiz(kDevices[index].description).bytes(), 16);
  entry.description_segment = *text / 16;
}

void CreateOptionsAndGroups() {
  // An order that is already stored is kept, and the boot options are not appended a second time.
  if (ReadNvram(kOrderName, kOrderGuid)) return;
  ByteWriter order;
  for (const Group& group : kGroups) {
    std::vector<uint16_t> entries;
    for (size_t index = kFirstPresent; index < table.size(); ++index) {
      if (kDevices[index].type == group.type) entries.push_back(index);
    }
    // The length counts itself and the indices but not the type before it: the hard disks 1, 2 and
    // 3 give (1 + 3) * 2 = 8.
    order.Le32(group.type).Le16((1 + entries.size()) * sizeof(uint16_t));
    order.Append(ElementBytes(entries));
    AppendBootOption(
        group.option_number,
        {group.name, DevicePath().AppendNode(BBS_BBS_DEVICE_PATH{.DeviceType = group.type})});
  }
  WriteNvram(kOrderName, kOrderGuid, kStoredBootVariable, order.bytes());
}

}  // namespace

void InstallLegacyBios() {
  ClaimRegisters(
      HardwareSpace::kMemory, kRegionAddress, region.size(),
      {.read = [](uint64_t offset, size_t) { return region[offset]; },
       .write = [](uint64_t offset, size_t, uint64_t value) { region[offset] = value; }});
  table[0].boot_priority = kBbsIgnoreEntry;
  for (size_t index = kFirstPresent; index < table.size(); ++index) AddDevice(index);
  CreateOptionsAndGroups();
  InstallProtocol(&bios);
  InstallProtocol(&region_service);
}

}  // namespace board
