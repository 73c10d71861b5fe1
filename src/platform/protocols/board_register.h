// The board's settings by number, and the memory controller that they describe.
#pragma once

#include "platform/uefi/base.h"

// Its low four bits are a PlatformKind.
inline constexpr uint16_t kPlatformKindRegister = 0x83B0;

// The two kinds of family 17h differ in which of the two controllers is channel A.
enum class PlatformKind : uint8_t {
  kUnknown = 0,
  kFamily15h = 1,
  kFamily17hSwapped = 2,
  kFamily17h = 3
};

struct BOARD_REGISTER_PROTOCOL {
  static constexpr EFI_GUID kGuid = "9851740C-22E0-440D-9090-EF2D71C251C9"_guid;

  void* Reserved;
  uint8_t(EFIAPI* Read8)(uint16_t id);
};

// The CPUID leaf with the family and model in EAX and the package in EBX.
inline constexpr uint32_t kExtendedSignatureLeaf = 0x80000001;
// The family with its extension and the extended model: one group of processor models.
inline constexpr uint32_t kModelGroupBits = 0x0FFF0F00;
inline constexpr int kPackageTypeShift = 28;
inline constexpr uint32_t kAm4Package = 2;

inline constexpr uint64_t kPciConfigurationWindow = 0xF8000000;

// Where a register of a function lies in the window.
constexpr uint64_t PciWindowAddress(uint64_t bus, uint64_t device, uint64_t function,
                                    uint64_t offset) {
  return kPciConfigurationWindow + (bus << 20 | device << 15 | function << 12 | offset);
}
// The same on bus 0.
constexpr uint64_t PciWindowAddress(uint64_t device, uint64_t function, uint64_t offset) {
  return PciWindowAddress(0, device, function, offset);
}

// The index and data registers of the system-management network, and the memory controllers on it.
inline constexpr uint64_t kSmnIndexAddress = kPciConfigurationWindow + 0xB8;
inline constexpr uint64_t kSmnDataAddress = kPciConfigurationWindow + 0xBC;
inline constexpr uint32_t kUmcBases[] = {0x050000, 0x150000};
