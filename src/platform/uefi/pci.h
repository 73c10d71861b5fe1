// PCI devices and root bridges.
#pragma once

#include "platform/uefi/base.h"

enum EFI_PCI_IO_PROTOCOL_WIDTH {
  EfiPciIoWidthUint8,
  EfiPciIoWidthUint16,
  EfiPciIoWidthUint32,
  EfiPciIoWidthUint64,
};

struct EFI_PCI_IO_PROTOCOL {
  static constexpr EFI_GUID kGuid = "4CF5B200-68B8-4CA5-9EEC-B23E3F50029A"_guid;

  struct BarAccess {
    EFI_STATUS(EFIAPI* Read)
    (EFI_PCI_IO_PROTOCOL*, EFI_PCI_IO_PROTOCOL_WIDTH, uint8_t bar, uint64_t offset, size_t count,
     void* buffer);
    EFI_STATUS(EFIAPI* Write)
    (EFI_PCI_IO_PROTOCOL*, EFI_PCI_IO_PROTOCOL_WIDTH, uint8_t bar, uint64_t offset, size_t count,
     const void* buffer);
  };
  struct ConfigAccess {
    EFI_STATUS(EFIAPI* Read)
    (EFI_PCI_IO_PROTOCOL*, EFI_PCI_IO_PROTOCOL_WIDTH, uint32_t offset, size_t count, void* buffer);
    EFI_STATUS(EFIAPI* Write)
    (EFI_PCI_IO_PROTOCOL*, EFI_PCI_IO_PROTOCOL_WIDTH, uint32_t offset, size_t count,
     const void* buffer);
  };

  void* PollServices[2];
  BarAccess Mem;
  BarAccess Io;
  ConfigAccess Pci;
  void* DmaServices[6];
  EFI_STATUS(EFIAPI* GetLocation)
  (EFI_PCI_IO_PROTOCOL*, size_t* segment, size_t* bus, size_t* device, size_t* function);
  void* AttributeServices[3];
  uint64_t RomSize;
  void* RomImage;
};
static_assert(offsetof(EFI_PCI_IO_PROTOCOL, GetLocation) == 112);

// Registers that every function's configuration space has.
inline constexpr uint8_t kPciIdOffset = 0x00;            // The vendor, then the device.
inline constexpr uint8_t kPciSubClassOffset = 0x0A;      // The sub-class, then the base class.
inline constexpr uint8_t kPciSecondaryBusOffset = 0x19;  // A bridge's.

constexpr uint64_t EFI_PCI_ADDRESS(uint8_t bus, uint8_t device, uint8_t function, uint8_t offset) {
  return uint64_t{bus} << 24 | uint64_t{device} << 16 | uint64_t{function} << 8 | offset;
}

struct EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL {
  static constexpr EFI_GUID kGuid = "2F707EBB-4A1A-11D4-9A38-0090273FC14D"_guid;

  struct Access {
    EFI_STATUS(EFIAPI* Read)
    (EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL*, EFI_PCI_IO_PROTOCOL_WIDTH, uint64_t address, size_t count,
     void* buffer);
    EFI_STATUS(EFIAPI* Write)
    (EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL*, EFI_PCI_IO_PROTOCOL_WIDTH, uint64_t address, size_t count,
     const void* buffer);
  };

  EFI_HANDLE ParentHandle;
  void* PollServices[2];
  Access Mem;
  Access Io;
  Access Pci;
  void* DmaServices[6];
  void* AttributeServices[3];
  uint32_t SegmentNumber;
};
static_assert(offsetof(EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL, SegmentNumber) == 144);
