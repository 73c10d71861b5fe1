// The board's model of the PCI configuration window over the machine's root bridge.

#include <gmock/gmock.h>

#include <cstring>

#include "board/hardware/hardware_bus.h"
#include "board/inventory/storage_controllers.h"
#include "platform/event.h"
#include "platform/hardware.h"
#include "platform/protocol.h"
#include "platform/protocols/board_register.h"
#include "platform/uefi/pci.h"
#include "simulator/firmware.h"

namespace {

// The machine's configuration space: every register of every function reads as its own address.
EFI_STATUS EFIAPI ReadConfiguration(EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL*, EFI_PCI_IO_PROTOCOL_WIDTH,
                                    uint64_t address, size_t, void* buffer) {
  const auto value = static_cast<uint32_t>(address);
  std::memcpy(buffer, &value, sizeof(value));
  return EFI_SUCCESS;
}

TEST(StorageControllers, TheWindowCanBeReadWhereNoProtocolCanBeLookedUp) {
  sim::Firmware firmware;
  EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL root_bridge{.Pci = {.Read = ReadConfiguration}};
  InstallProtocol(&root_bridge);
  board::InstallHardwareBus();
  board::InstallStorageControllers();

  // The graphics controller of the machine, at 00:02.0.
  const uint64_t register_address = PciWindowAddress(2, 0, kPciIdOffset);
  const uint32_t expected = EFI_PCI_ADDRESS(0, 2, 0, kPciIdOffset);
  // The driver's first access finds the hardware model, as it does early in a start.
  EXPECT_EQ(ReadMmio32(register_address), expected);
  const ScopedTpl high(TPL_HIGH_LEVEL);
  EXPECT_EQ(ReadMmio32(register_address), expected);
}

}  // namespace
