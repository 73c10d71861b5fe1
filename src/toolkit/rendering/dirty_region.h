#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "toolkit/core/geometry.h"

// The areas of a frame that are to be repainted, no two of which overlap.
class DirtyRegion {
 public:
  static constexpr size_t kMostAreas = 40;

  // Merges the area with those that it overlaps. One area too many turns them all into `screen`.
  void Add(PixelRect area, const PixelRect& screen);
  void Clear() { count_ = 0; }
  std::span<const PixelRect> Areas() const { return std::span(areas_).first(count_); }

 private:
  std::array<PixelRect, kMostAreas> areas_;
  size_t count_ = 0;
};
