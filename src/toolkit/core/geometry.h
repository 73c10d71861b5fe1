#pragma once

#include <algorithm>

enum class Axis { kVertical, kHorizontal };

struct PixelPoint {
  int x = 0;
  int y = 0;

  constexpr bool operator==(const PixelPoint&) const = default;
};

// The pixels from (left, top) up to, but not including, (right, bottom).
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  static constexpr PixelRect FromSize(int x, int y, int width, int height) {
    return {x, y, x + width, y + height};
  }

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr bool IsEmpty() const { return right <= left || bottom <= top; }

  constexpr bool Contains(int x, int y) const {
    return left <= x && x < right && top <= y && y < bottom;
  }
  constexpr bool Contains(const PixelRect& other) const {
    return !IsEmpty() && !other.IsEmpty() && left <= other.left && top <= other.top &&
           other.right <= right && other.bottom <= bottom;
  }
  // Rectangles that only touch do not overlap.
  constexpr bool Overlaps(const PixelRect& other) const { return !Intersection(other).IsEmpty(); }

  constexpr PixelRect Intersection(const PixelRect& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
  }
  constexpr PixelRect Union(const PixelRect& other) const {
    if (IsEmpty()) return other;
    if (other.IsEmpty()) return *this;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
  }
  constexpr PixelRect Moved(int dx, int dy) const {
    return {left + dx, top + dy, right + dx, bottom + dy};
  }
  constexpr PixelRect Grown(int margin) const {
    return {left - margin, top - margin, right + margin, bottom + margin};
  }

  constexpr bool operator==(const PixelRect&) const = default;
};

// The point `fraction` of the way from `from` to `to`, truncated to whole pixels.
constexpr PixelPoint Interpolate(PixelPoint from, PixelPoint to, double fraction) {
  return {static_cast<int>((to.x - from.x) * fraction + from.x),
          static_cast<int>((to.y - from.y) * fraction + from.y)};
}
