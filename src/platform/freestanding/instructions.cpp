#include "platform/instructions.h"

namespace instructions {
namespace {

template <typename T>
T ReadAs(HardwareSpace space, uint64_t address) {
  if constexpr (sizeof(T) <= sizeof(uint32_t)) {
    if (space == HardwareSpace::kPort) {
      T value;
      asm volatile("in %1, %0" : "=a"(value) : "d"(static_cast<uint16_t>(address)));
      return value;
    }
  }
  return *reinterpret_cast<volatile T*>(address);
}

template <typename T>
void WriteAs(HardwareSpace space, uint64_t address, T value) {
  if constexpr (sizeof(T) <= sizeof(uint32_t)) {
    if (space == HardwareSpace::kPort) {
      asm volatile("out %0, %1" : : "a"(value), "d"(static_cast<uint16_t>(address)));
      return;
    }
  }
  *reinterpret_cast<volatile T*>(address) = value;
}

uint64_t ReadMsr(uint32_t index) {
  uint32_t low;
  uint32_t high;
  asm volatile("rdmsr" : "=a"(low), "=d"(high) : "c"(index));
  return uint64_t{high} << 32 | low;
}

void WriteMsr(uint32_t index, uint64_t value) {
  asm volatile("wrmsr"
               :
               : "c"(index), "a"(static_cast<uint32_t>(value)),
                 "d"(static_cast<uint32_t>(value >> 32))
               : "memory");
}

}  // namespace

uint64_t Read(HardwareSpace space, uint64_t address, size_t width) {
  if (space == HardwareSpace::kMsr) return ReadMsr(address);
  if (width == sizeof(uint8_t)) return ReadAs<uint8_t>(space, address);
  if (width == sizeof(uint16_t)) return ReadAs<uint16_t>(space, address);
  if (width == sizeof(uint32_t)) return ReadAs<uint32_t>(space, address);
  return ReadAs<uint64_t>(space, address);
}

void Write(HardwareSpace space, uint64_t address, size_t width, uint64_t value) {
  if (space == HardwareSpace::kMsr) return WriteMsr(address, value);
  if (width == sizeof(uint8_t)) return WriteAs<uint8_t>(space, address, value);
  if (width == sizeof(uint16_t)) return WriteAs<uint16_t>(space, address, value);
  if (width == sizeof(uint32_t)) return WriteAs<uint32_t>(space, address, value);
  WriteAs<uint64_t>(space, address, value);
}

CpuidResult Cpuid(uint32_t leaf, uint32_t subleaf) {
  CpuidResult result;
  asm volatile("cpuid"
               : "=a"(result.eax), "=b"(result.ebx), "=c"(result.ecx), "=d"(result.edx)
               : "a"(leaf), "c"(subleaf));
  return result;
}

uint64_t TimeStamp() { return __builtin_ia32_rdtsc(); }

void Pause() { asm volatile("pause" : : : "memory"); }

void Halt() {
  for (;;) asm volatile("cli; hlt");
}

}  // namespace instructions
