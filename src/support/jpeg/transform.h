// The arithmetic of JPEG decoding, in fixed point with 14 fraction bits.
#pragma once

#include <cstddef>
#include <cstdint>

// Transforms the eight values at `values[0]`, `values[stride]`, ... in place. Applied to the rows
// and then the columns of a block, it turns a lone DC coefficient D into D / 8 everywhere.
void InverseDct1D(int16_t* values, size_t stride);

// A pixel as 0x00RRGGBB. The chroma samples are centred on zero.
uint32_t ConvertYCbCrToRgb(int16_t y, int16_t cb, int16_t cr);
