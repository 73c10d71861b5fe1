#pragma once

#include <cstdint>

// What a key stroke means to a dialog or a widget. The key-to-action hook produces these.
enum class KeyAction : uint32_t {
  kNone = 0,
  kLeft = 1,
  kRight = 2,
  kUp = 3,
  kDown = 4,
  kPageUp = 5,
  kPageDown = 6,
  kTab = 7,
  kShiftTab = 8,
  kEnter = 9,
  kPlus = 10,
  kMinus = 11,
  kBackspace = 12,
  kEscape = 13,
  kLetter = 14,
  kDigit = 15,
  kScrollUp = 16,    // 'k'
  kScrollDown = 17,  // 'm'
  kHome = 18,
  kEnd = 19,
  kPress = 20,  // This and the next two come from the pointer.
  kDrag = 21,
  kRelease = 22,
  kSpace = 24,
  kRevealEnd = 25,  // No key gives it: asks a list to show its end and leave the focus alone.
};
