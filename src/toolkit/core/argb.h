#pragma once

#include <cstdint>

// A colour as 0xAARRGGBB, not premultiplied.
using Argb = uint32_t;

// Stands for "not set" wherever a colour is optional.
inline constexpr Argb kNoColor = 0;
inline constexpr Argb kOpaqueBlack = 0xff000000;
inline constexpr Argb kOpaqueWhite = 0xffffffff;

inline constexpr uint8_t kOpaqueAlpha = 0xff;
