#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/core/argb.h"

// A text with its colour escapes taken out. An escape is ESC [ x ; colour ; y m, with ESC either
// the character itself or written out as \x1b.
struct ColoredText {
  struct ColorChange {
    size_t index;  // Of the first unit of `plain` that has the colour.
    Argb color;
  };

  static ColoredText Parse(std::u16string_view text);

  std::u16string plain;
  std::vector<ColorChange> changes;
};
