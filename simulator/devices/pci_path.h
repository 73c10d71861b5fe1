#pragma once

#include "platform/device_path.h"

namespace sim {

// The path of a function on the root bus.
inline DevicePath PciPath(uint8_t device, uint8_t function = 0) {
  return DevicePath()
      .AppendNode(ACPI_HID_DEVICE_PATH{.HID = kPciRootBridgeHid})
      .AppendNode(PCI_DEVICE_PATH{.Function = function, .Device = device});
}

inline DevicePath DisplayPath() { return PciPath(1); }
inline DevicePath UsbPath(uint8_t port) {
  return PciPath(2).AppendNode(USB_DEVICE_PATH{.ParentPortNumber = port});
}
// Behind the bridge to the chipset, where the reference machine has its SATA controller.
inline DevicePath SataPath(uint16_t port) {
  return PciPath(1, 3)
      .AppendNode(PCI_DEVICE_PATH{.Function = 1, .Device = 0})
      .AppendNode(SATA_DEVICE_PATH{.HBAPortNumber = port, .PortMultiplierPortNumber = 0xFFFF});
}
inline DevicePath VirtualDiskPath(uint8_t number) { return PciPath(8 + number); }

}  // namespace sim
