// Port 0xE9, which emulators copy to a log file and real boards ignore.
#pragma once

#include <string_view>

#include "platform/instructions.h"

inline constexpr uint16_t kDebugPort = 0xE9;

// Uses no firmware service and no memory, so it works at any priority and after a crash.
inline void WriteDebugPort(std::string_view text) {
  for (const char byte : text) {
    instructions::Write(HardwareSpace::kPort, kDebugPort, 1, static_cast<uint8_t>(byte));
  }
}
