#pragma once

#include <cstdint>
#include <span>

#include "platform/pool_buffer.h"

// A 32-bit BMP file of pixels that are given in rows from the top. Empty when there is no memory.
PoolBuffer EncodeScreenBmp(std::span<const uint32_t> pixels, size_t width);
