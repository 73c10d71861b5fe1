#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "SkBitmap.h"

// In pixels, across and down. It bounds the memory and the time that a foreign file can ask for.
inline constexpr int kLargestPictureSide = 4096;

// Turns a picture file into a 32-bit bitmap; nothing when the file is damaged or too large.
using ImageDecoder = std::optional<SkBitmap> (*)(std::span<const uint8_t> file);

// Answers with a decoder for the file when it knows the format, else with null.
using ImageDecoderFactory = ImageDecoder (*)(std::span<const uint8_t> file);

// Makes a format known ahead of the built-in ones; the factories are asked in the order that they
// were registered. None is registered by the toolkit itself.
void RegisterImageDecoderFactory(ImageDecoderFactory factory);

// The decoder for a file: that of the first registered factory that knows it, else one chosen by
// the file's first bytes: JPEG, PNG, and BMP for everything else.
ImageDecoder CreateImageDecoder(std::span<const uint8_t> file);

// Every bitmap is 32-bit, which holds each colour of every format that is read, so there is
// nothing to dither. A sample size above 1 keeps one pixel of each square of that side, from its
// middle: a 100 x 50 picture with a sample size of 3 becomes 33 x 16.
std::optional<SkBitmap> DecodeImage(std::span<const uint8_t> file, int sample_size = 1);
