// The bare instructions behind platform/hardware.h. They are bound when an image is linked: to the
// processor's in freestanding/, to the simulator's in a test.
#pragma once

#include "platform/protocols/hardware_model.h"

namespace instructions {

uint64_t Read(HardwareSpace space, uint64_t address, size_t width);
void Write(HardwareSpace space, uint64_t address, size_t width, uint64_t value);
CpuidResult Cpuid(uint32_t leaf, uint32_t subleaf);
uint64_t TimeStamp();
void Pause();
[[noreturn]] void Halt();

}  // namespace instructions
