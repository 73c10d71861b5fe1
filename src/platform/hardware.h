// The only road to ports, memory-mapped registers, model-specific registers, CPUID and the
// time-stamp counter. The board's hardware model, if it has one, is asked first.
#pragma once

#include "platform/protocols/hardware_model.h"

// `width` is in bytes.
uint64_t ReadHardware(HardwareSpace space, uint64_t address, size_t width);
void WriteHardware(HardwareSpace space, uint64_t address, size_t width, uint64_t value);

inline uint8_t ReadPort8(uint16_t port) { return ReadHardware(HardwareSpace::kPort, port, 1); }
inline void WritePort8(uint16_t port, uint8_t value) {
  WriteHardware(HardwareSpace::kPort, port, 1, value);
}

inline uint8_t ReadMmio8(uint64_t address) {
  return ReadHardware(HardwareSpace::kMemory, address, 1);
}
inline uint16_t ReadMmio16(uint64_t address) {
  return ReadHardware(HardwareSpace::kMemory, address, 2);
}
inline uint32_t ReadMmio32(uint64_t address) {
  return ReadHardware(HardwareSpace::kMemory, address, 4);
}
inline void WriteMmio8(uint64_t address, uint8_t value) {
  WriteHardware(HardwareSpace::kMemory, address, 1, value);
}
inline void WriteMmio32(uint64_t address, uint32_t value) {
  WriteHardware(HardwareSpace::kMemory, address, 4, value);
}

inline uint64_t ReadMsr(uint32_t index) { return ReadHardware(HardwareSpace::kMsr, index, 8); }
inline void WriteMsr(uint32_t index, uint64_t value) {
  WriteHardware(HardwareSpace::kMsr, index, 8, value);
}

CpuidResult ReadCpuid(uint32_t leaf, uint32_t subleaf = 0);

uint64_t ReadTimeStamp();

// Belongs in every loop that waits without calling the firmware, for instance for a flag that a
// callback sets. Memory is read afresh after it.
void CpuPause();

// Stops the machine for good.
[[noreturn]] void HaltMachine();
