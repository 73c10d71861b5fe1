#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "SkBitmap.h"

// Decodes a complete baseline JFIF file without restart intervals, sampled 4:4:4 or 4:2:0 and with
// its three components in one scan, into an opaque bitmap. Everything after a bad Huffman code
// comes out black; a file whose coded data ends before the last block is refused.
std::optional<SkBitmap> DecodeJfifImage(std::span<const uint8_t> file);
