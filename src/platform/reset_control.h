// The chipset's reset control register, which the board's reset hooks and the setup's own reset
// share.
#pragma once

#include <cstdint>

inline constexpr uint16_t kResetControlPort = 0xCF9;
// Set, the next reset cycles the power.
inline constexpr uint8_t kFullResetArmed = 0x08;
// A full reset at once: the armed bit with the reset and the processor-reset bits.
inline constexpr uint8_t kDoFullReset = 0x0E;
