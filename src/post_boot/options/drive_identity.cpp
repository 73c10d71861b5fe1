#include "post_boot/options/drive_identity.h"

#include <algorithm>

#include "platform/device_path.h"
#include "platform/hardware.h"
#include "platform/protocol.h"
#include "platform/protocols/board_register.h"
#include "platform/uefi/image.h"
#include "platform/uefi/media.h"
#include "platform/uefi/pci.h"
#include "post_boot/options/option_names.h"
#include "support/text.h"

namespace {

constexpr size_t kMaxModelLength = 99;

constexpr uint16_t kAhciClass = 0x0106;
constexpr uint16_t kNvmeClass = 0x0108;

struct PciSlot {
  size_t device;
  size_t function;

  bool operator==(const PciSlot&) const = default;
};

// The chipset's SATA controller. One further model has no labelled ports on this board.
constexpr PciSlot kChipsetSlot = {0, 1};
constexpr uint32_t kChipsetIds[] = {0x43B51022, 0x43B61022, 0x43B71022, 0x43B81022, 0x43C81022};
constexpr uint32_t kUnlabelledChipsetId = 0x43BD1022;
constexpr uint8_t kChipsetPortLabels[] = {1, 2, 5, 6, 3, 4, 7, 8};

// The processor's own controller, one of whose lanes the M.2 slot can take.
struct ProcessorController {
  PciSlot slot;
  bool known_by_slot_alone;
  uint64_t strap_address;
  uint32_t m2_channel;
};
constexpr ProcessorController kProcessorControllers[] = {
    {{0x11, 0}, true, 0xFED81676, 1},
    {{0, 2}, false, 0xFED8161A, 3},
    {{0, 0}, false, 0xFED8161A, 1},
};
constexpr uint16_t kProcessorDeviceIds[] = {0x7901, 0x7904};
constexpr uint8_t kProcessorPortLabels[] = {5, 6, 5, 6, 1, 1, 1, 1};
constexpr uint64_t kM2GateAddress = 0xFED816D2;
constexpr uint8_t kM2NotSataBits = 0x81;

// In IDE mode the last two ports are a function of their own.
constexpr uint8_t kSecondIdeFunction = 5;
constexpr uint32_t kPortsOfFirstIdeFunction = 4;
constexpr uint32_t kIdePortCount = 6;

bool IsPartition(EFI_HANDLE handle) {
  const auto* block_io = HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(handle);
  return block_io && block_io->Media->LogicalPartition;
}

std::optional<std::u16string_view> AskControllerName(EFI_HANDLE driver, EFI_HANDLE controller,
                                                     EFI_HANDLE child) {
  struct Attempt {
    EFI_GUID protocol;
    const char* language;
  };
  for (const auto& [protocol, language] : {Attempt{EFI_COMPONENT_NAME2_PROTOCOL::kGuid, "en-US"},
                                           Attempt{EFI_COMPONENT_NAME2_PROTOCOL::kGuid, "en"},
                                           Attempt{kComponentNameProtocolGuid, "eng"}}) {
    auto* names = HandleProtocol<EFI_COMPONENT_NAME2_PROTOCOL>(driver, protocol);
    const char16_t* name = nullptr;
    if (names && !EFI_ERROR(names->GetControllerName(names, controller, child, language, &name))) {
      return ViewOf(name);
    }
  }
  return std::nullopt;
}

std::optional<std::u16string_view> AskManagingDrivers(EFI_HANDLE disk) {
  for (const auto& [protocol, use] : ListProtocolUses(disk)) {
    if (protocol == EFI_DISK_IO_PROTOCOL::kGuid) continue;
    if ((use.Attributes & EFI_OPEN_PROTOCOL_BY_DRIVER) == 0) continue;
    if (const auto name = AskControllerName(use.AgentHandle, disk, nullptr)) return name;
  }
  return std::nullopt;
}

std::optional<std::u16string_view> AskBusDriver(EFI_HANDLE disk) {
  for (DevicePath path(DevicePathOf(disk)); !path.RemoveLastNode().empty();) {
    const EFI_HANDLE parent = LocateDevice(DevicePathNode::kGuid, path.get());
    if (!parent) continue;
    for (const auto& [protocol, use] : ListProtocolUses(parent)) {
      if ((use.Attributes & EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER) &&
          use.ControllerHandle == disk) {
        return AskControllerName(use.AgentHandle, parent, disk);
      }
    }
  }
  return std::nullopt;
}

// Where the controller of a path is; its registers are read through the configuration window.
struct PciLocation {
  size_t bus;
  PciSlot slot;

  uint32_t ReadId() const {
    return ReadMmio32(PciWindowAddress(bus, slot.device, slot.function, kPciIdOffset));
  }
  uint16_t ReadClass() const {
    return ReadMmio16(PciWindowAddress(bus, slot.device, slot.function, kPciSubClassOffset));
  }
};

std::optional<PciLocation> FindController(const DevicePathNode* path) {
  const EFI_HANDLE controller = LocateDevice(EFI_PCI_IO_PROTOCOL::kGuid, path);
  auto* pci = controller ? HandleProtocol<EFI_PCI_IO_PROTOCOL>(controller) : nullptr;
  size_t segment = 0;
  PciLocation location{};
  if (!pci || EFI_ERROR(pci->GetLocation(pci, &segment, &location.bus, &location.slot.device,
                                         &location.slot.function))) {
    return std::nullopt;
  }
  return location;
}

bool IsChipsetController(PciSlot slot, uint32_t id) {
  return slot == kChipsetSlot && std::ranges::count(kChipsetIds, id) != 0;
}

std::optional<uint8_t> GetSataPort(PciSlot slot, uint32_t id, uint32_t channel) {
  if (channel >= std::size(kChipsetPortLabels)) return std::nullopt;
  if (IsChipsetController(slot, id)) return kChipsetPortLabels[channel] - 1;

  const auto controller =
      std::ranges::find(kProcessorControllers, slot, &ProcessorController::slot);
  if (controller == std::end(kProcessorControllers)) return std::nullopt;
  if (!controller->known_by_slot_alone && std::ranges::count(kProcessorDeviceIds, id >> 16) == 0) {
    return std::nullopt;
  }
  const uint8_t straps = ReadMmio8(controller->strap_address) | ReadMmio8(kM2GateAddress);
  if ((straps & kM2NotSataBits) == 0 && channel == controller->m2_channel) return kM2Port;
  return kProcessorPortLabels[channel] - 1;
}

std::optional<uint8_t> GetIdePort(PciSlot slot, uint32_t channel, uint32_t device) {
  const uint64_t port = channel + uint64_t{2} * device +
                        (slot.function == kSecondIdeFunction ? kPortsOfFirstIdeFunction : 0);
  if (port >= kIdePortCount) return std::nullopt;
  return port;
}

}  // namespace

EFI_HANDLE GetChildBlockIoHandle(EFI_HANDLE handle) {
  DevicePath path(DevicePathOf(handle));
  EFI_HANDLE device = handle;
  while (device && IsPartition(device)) {
    if (path.RemoveLastNode().empty()) return handle;
    device = LocateDevice(EFI_BLOCK_IO_PROTOCOL::kGuid, path.get());
  }
  return device ? device : handle;
}

std::u16string GetAtaModelName(EFI_HANDLE handle) {
  const EFI_HANDLE disk = GetChildBlockIoHandle(handle);
  auto name = AskManagingDrivers(disk);
  if (!name) name = AskBusDriver(disk);
  return WithoutTrailingBlanks(name.value_or(u"").substr(0, kMaxModelLength));
}

std::optional<uint8_t> GetBoardPort(EFI_HANDLE disk) {
  const PCI_DEVICE_PATH* pci = nullptr;
  const DevicePathNode* bus = nullptr;
  for (const DevicePathNode* node : NodesOf(DevicePathOf(disk))) {
    if (NodeAs<PCI_DEVICE_PATH>(node)) pci = NodeAs<PCI_DEVICE_PATH>(node);
    if (node->Type == MESSAGING_DEVICE_PATH) bus = node;
  }
  auto* info = HandleProtocol<EFI_DISK_INFO_PROTOCOL>(disk);
  uint32_t channel = 0;
  uint32_t device = 0;
  if (!pci || !bus || bus->SubType == MSG_NVME_NAMESPACE_DP || !info ||
      EFI_ERROR(info->WhichIde(info, &channel, &device))) {
    return std::nullopt;
  }

  const PciSlot slot = {pci->Device, pci->Function};
  if (bus->SubType == MSG_ATAPI_DP) return GetIdePort(slot, channel, device);
  const std::optional<PciLocation> controller = FindController(DevicePathOf(disk));
  return controller ? GetSataPort(slot, controller->ReadId(), channel) : std::nullopt;
}

bool ReadPciClassForPort(const DevicePathNode* path) {
  const std::optional<PciLocation> controller = FindController(path);
  if (!controller) return false;
  const uint16_t class_code = controller->ReadClass();
  if (class_code != kAhciClass && class_code != kNvmeClass) return false;
  const uint32_t id = controller->ReadId();
  return !IsChipsetController(controller->slot, id) &&
         !(controller->slot == kChipsetSlot && id == kUnlabelledChipsetId);
}
