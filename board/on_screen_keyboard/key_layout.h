// The keys of the on-screen keyboard and where they lie in its picture.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace board {

inline constexpr uint32_t kKeyboardWidth = 574;
inline constexpr uint32_t kKeyboardHeight = 174;

struct ScreenKey {
  enum class Kind { kStroke, kShift, kCapsLock };

  bool Contains(uint32_t px, uint32_t py) const { return px - x < width && py - y < height; }

  Kind kind = Kind::kStroke;
  std::u16string_view name;  // empty for a key that shows its character
  uint16_t scan_code = 0;
  char16_t character = 0;
  char16_t shifted = 0;
  uint32_t x = 0;
  uint32_t y = 0;
  uint32_t width = 0;
  uint32_t height = 0;
};

std::vector<ScreenKey> LayOutKeys();

}  // namespace board
