#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "SkBitmap.h"

// In pixels, across and down. It bounds the memory and the time that a foreign file can ask for.
inline constexpr int kLargestPictureSide = 4096;

// Turns a picture file into a 32-bit bitmap; nothing when the file is damaged or too large.
using ImageDecoder = std::optional<SkBitmap> (*)(std::span<const uint8_t> file);

// The decoder for a file, chosen by its first bytes: JPEG, PNG, and BMP for everything else.
ImageDecoder CreateImageDecoder(std::span<const uint8_t> file);

inline std::optional<SkBitmap> DecodeImage(std::span<const uint8_t> file) {
  return CreateImageDecoder(file)(file);
}
