// The hardware-model protocol as a bus: each model claims the addresses that it answers for, and
// everything else goes to the real machine. The latest claim of an address wins.
#pragma once

#include <functional>

#include "platform/protocols/hardware_model.h"

namespace board {

// Offsets count from the start of the claimed range, widths are in bytes. Without `read` the range
// reads as 0; without `write` writes are dropped.
struct RegisterModel {
  std::function<uint64_t(uint64_t offset, size_t width)> read;
  std::function<void(uint64_t offset, size_t width, uint64_t value)> write;
};

void InstallHardwareBus();

// Claims `count` ports, bytes of memory space or MSRs, from `first` on.
void ClaimRegisters(HardwareSpace space, uint64_t first, uint64_t count, RegisterModel model);

// Answers the CPUID leaf with `result`, whatever the subleaf.
void ClaimCpuidLeaf(uint32_t leaf, const CpuidResult& result);

}  // namespace board
