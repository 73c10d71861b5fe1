#pragma once

// Colour escapes in strings: ESC "[" intensity ";" foreground ";" background "m". Fields may be
// empty, and the one right before the "m" is always the background. Form strings also carry the
// sequence written out, beginning with the five characters \x1b[. A field that is not a decimal
// number, or is one beyond 255, reads as kUnknownAnsiCode, which names no colour.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr uint8_t kUnknownAnsiCode = 255;

struct AnsiColorEscape {
  size_t length = 0;  // in characters, the "m" included
  std::optional<uint8_t> intensity;
  std::optional<uint8_t> foreground;  // an ANSI colour number, from 30
  std::optional<uint8_t> background;  // an ANSI colour number, from 40
};

// The colour escape that `text` begins with. The written-out form does not count.
std::optional<AnsiColorEscape> ParseAnsiColorEscape(std::u16string_view text);

// The escape of either form that `text` begins with: exactly what StripAnsiEscapes removes. A
// written-out one whose "m" lies beyond its 13th character has no fields: it changes no colour.
std::optional<AnsiColorEscape> ParseAnyAnsiEscape(std::u16string_view text);

// The last colour escape of the text; empty when it has none.
std::u16string CopyAnsiEscape(std::u16string_view text);

// The text without escapes of either form. One that lacks its "m" is ordinary text.
std::u16string StripAnsiEscapes(std::u16string_view text);
