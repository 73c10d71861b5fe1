#include "board/inventory/storage_controllers.h"

#include <optional>

#include "board/hardware/hardware_bus.h"
#include "platform/protocol.h"
#include "platform/protocols/board_register.h"
#include "platform/protocols/chipset_description.h"
#include "platform/uefi/pci.h"

namespace board {
namespace {

// The emulated machine has a few buses, not the window's 256.
constexpr uint64_t kWindowBuses = 16;
constexpr int kBusShift = 20;
constexpr int kDeviceShift = 15;
constexpr int kFunctionShift = 12;
constexpr uint64_t kDeviceMask = 0x1F;
constexpr uint64_t kFunctionMask = 0x7;
constexpr uint64_t kRegisterMask = 0xFFF;
// Root Bridge I/O reaches the first 256 bytes of a function through this address format.
constexpr uint64_t kLastPlainRegister = 0xFF;
constexpr uint32_t kNothing = 0xFFFFFFFF;

struct PciFunction {
  uint64_t bus;
  uint64_t device;
  uint64_t function;

  bool operator==(const PciFunction&) const = default;
};

// The bridge to the chipset, as the machine's command line places it, and the chipset's SATA
// function behind it, with the id that the board's chipset gives it.
constexpr PciFunction kChipsetBridge = {0, 1, 3};
constexpr uint64_t kChipsetSataDevice = 0;
constexpr uint64_t kChipsetSataFunction = 1;
constexpr uint32_t kChipsetSataId = 0x43B71022;
// The chipset itself, whose id the description carries.
constexpr uint32_t kChipsetId = 0x43B11022;

CHIPSET_RECORD chipset = {.SataBusIndex = 0, .Buses = {}, .SataId = kChipsetId};
CHIPSET_DESCRIPTION_PROTOCOL description = {.Record = &chipset};
std::optional<PciFunction> chipset_sata;
// Found once: the window is read at priorities that allow no protocol lookup.
EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL* root_bridge = nullptr;

uint32_t ReadMachineDword(const PciFunction& function, uint64_t offset) {
  uint32_t value = kNothing;
  if (!root_bridge || offset > kLastPlainRegister ||
      EFI_ERROR(root_bridge->Pci.Read(
          root_bridge, EfiPciIoWidthUint32,
          EFI_PCI_ADDRESS(function.bus, function.device, function.function, offset), 1, &value))) {
    return kNothing;
  }
  return value;
}

// As the board has it.
uint64_t ReadRegister(const PciFunction& function, uint64_t reg, size_t width) {
  const uint64_t dword_offset = reg & ~uint64_t{3};
  uint32_t dword = ReadMachineDword(function, dword_offset);
  if (function == chipset_sata && dword_offset == kPciIdOffset) dword = kChipsetSataId;
  const uint64_t shifted = dword >> (reg - dword_offset) * 8;
  return width >= sizeof(dword) ? shifted : shifted & ((uint64_t{1} << width * 8) - 1);
}

uint64_t ReadWindow(uint64_t offset, size_t width) {
  const PciFunction function = {offset >> kBusShift, offset >> kDeviceShift & kDeviceMask,
                                offset >> kFunctionShift & kFunctionMask};
  return ReadRegister(function, offset & kRegisterMask, width);
}

}  // namespace

void InstallStorageControllers() {
  root_bridge = LocateProtocol<EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL>();
  const auto secondary =
      static_cast<uint8_t>(ReadRegister(kChipsetBridge, kPciSecondaryBusOffset, 1));
  if (secondary != CHIPSET_RECORD::kNoBus) {
    chipset.Buses[chipset.SataBusIndex] = secondary;
    chipset_sata = PciFunction{secondary, kChipsetSataDevice, kChipsetSataFunction};
  }
  InstallProtocol(&description);
  // Without the machine's configuration space there is nothing to show through the window.
  if (!root_bridge) return;
  // Writes are dropped: nothing on this board is configured through the window.
  ClaimRegisters(HardwareSpace::kMemory, kPciConfigurationWindow, kWindowBuses << kBusShift,
                 {.read = ReadWindow});
}

bool IsOnChipsetSata(const DevicePathNode* path) {
  const EFI_HANDLE controller = LocateDevice(EFI_PCI_IO_PROTOCOL::kGuid, path);
  auto* pci = controller ? HandleProtocol<EFI_PCI_IO_PROTOCOL>(controller) : nullptr;
  size_t segment = 0, bus = 0, device = 0, function = 0;
  return pci && chipset_sata &&
         !EFI_ERROR(pci->GetLocation(pci, &segment, &bus, &device, &function)) &&
         PciFunction{bus, device, function} == chipset_sata;
}

}  // namespace board
