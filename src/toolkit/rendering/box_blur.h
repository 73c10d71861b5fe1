#pragma once

#include <cstdint>
#include <span>

// Blurs 0xAARRGGBB pixels in place with a box of 21 x 21, in which the edge pixels stand in for
// what lies beyond them. The result is opaque.
void BlurSurface(std::span<uint32_t> pixels, int width, int height);
