// Which board and which release this firmware is.
#pragma once

#include <cstdint>

#include "platform/build_settings.h"

// The model, as the update service spells it in file names.
inline constexpr char kBoardFileName[] = "HALOX-K720M-R";

inline constexpr uint64_t kFirmwareVersion = kBuiltVersion;
