#pragma once

#include <string>

#include "support/bytes.h"

namespace sim {

uint32_t Crc32(ConstByteSpan data);

// Writes rows of 0xRRGGBB pixels as a PNG file; false when that fails.
bool WritePng(const std::string& path, std::span<const uint32_t> pixels, uint32_t width);

}  // namespace sim
