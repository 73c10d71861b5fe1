// Lets an emulated board answer for hardware that the machine lacks. A real board installs none.
// It must be installed before the driver starts.
#pragma once

#include "platform/uefi/base.h"

enum class HardwareSpace : uint32_t { kPort, kMemory, kMsr };

struct CpuidResult {
  uint32_t eax;
  uint32_t ebx;
  uint32_t ecx;
  uint32_t edx;
};

// An operation returns false for what it does not model; the real instruction then runs.
struct HARDWARE_MODEL_PROTOCOL {
  static constexpr EFI_GUID kGuid = "5B0C7F52-6E1D-4A39-9C64-D2A81F3E07B5"_guid;

  // `width` is in bytes.
  bool(EFIAPI* Read)(HARDWARE_MODEL_PROTOCOL*, HardwareSpace, uint64_t address, size_t width,
                     uint64_t* value);
  bool(EFIAPI* Write)(HARDWARE_MODEL_PROTOCOL*, HardwareSpace, uint64_t address, size_t width,
                      uint64_t value);
  bool(EFIAPI* Cpuid)(HARDWARE_MODEL_PROTOCOL*, uint32_t leaf, uint32_t subleaf, CpuidResult*);
};
