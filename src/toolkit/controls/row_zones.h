// The right end of a row that has a small icon of its own to point at and click.
#pragma once

#include "toolkit/core/geometry.h"

// Between the icon and the row's right edge.
inline constexpr int kRowIconMargin = 5;

// Where a click counts as one on the icon.
constexpr PixelRect RowClickZone(int width, int height) {
  constexpr int kZoneWidth = 23;
  return PixelRect::FromSize(width - kZoneWidth + 1, 1, kZoneWidth, height);
}

// Where the pointer lights the icon up.
constexpr PixelRect RowHoverZone(int width, int height) {
  constexpr int kZoneWidth = 10;
  constexpr int kZoneHeight = 15;
  constexpr int kAboveMiddle = 4;
  return PixelRect::FromSize(width - kRowIconMargin - kZoneWidth + 1, height / 2 - kAboveMiddle,
                             kZoneWidth, kZoneHeight);
}
