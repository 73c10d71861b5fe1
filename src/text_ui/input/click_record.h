#pragma once

#include <cstdint>

// What the pointer did. HOOK_MAP_MOUSE_TO_ACTION gives each kind its meaning.
enum class ClickKind : uint32_t {
  kSecondary = 1,
  kPress = 2,
  kDouble = 4,
  kDrag = 6,
  kRelease = 9,
};

// A pointer event on a cell of the text screen.
struct CLICK_RECORD {
  uint32_t row;
  uint32_t column;
  ClickKind kind;
};
