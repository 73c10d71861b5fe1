#pragma once

// How the forms browser divides the screen.

#include <array>
#include <cstddef>
#include <cstdint>

// In the order in which a page's frames are offered an action.
enum class FrameType : uint32_t {
  kMain = 0,
  kTitle = 1,
  kHelp = 2,
  kNavigationHelp = 3,
  kTabBar = 4,
  kStatusLine = 5,
};

struct FRAME_DESCRIPTOR {
  FrameType type;
  bool enabled;
  uint8_t width;
  uint8_t height;
  uint8_t top;
  uint8_t left;
  uint8_t foreground;
  uint8_t background;
};

// The frames of a page, in the order in which they are drawn.
using FrameLayout = std::array<FRAME_DESCRIPTOR, 6>;

extern const FrameLayout* gFrameLayout;
extern size_t gControlIndent;  // from a frame's edge to its controls
extern size_t gValueColumn;    // from a control's prompt to its value

// Picks the wide layout for 100 columns, else the narrow one.
void SelectLayoutForColumns(size_t columns);
