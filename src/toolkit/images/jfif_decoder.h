#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "SkBitmap.h"

// Decodes a complete baseline JFIF file without restart intervals into an opaque bitmap. Samplings
// other than 4:4:4 and 4:2:0 come out black, as does everything after a bad Huffman code.
std::optional<SkBitmap> DecodeJfifImage(std::span<const uint8_t> file);
