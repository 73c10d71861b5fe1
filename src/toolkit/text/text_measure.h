#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "toolkit/text/font.h"

// Takes the first character off a text that is not empty. A surrogate pair is one character.
char32_t TakeCodePoint(std::u16string_view& text);

int MeasureTextWidth(std::u16string_view text, const TextFont& font);

// Both give the length of the first line of `text`, which is not 0 unless the text is empty.
// The glyph that reaches the width is the line's last.
size_t CountGlyphsThatFit(std::u16string_view text, const TextFont& font, float width);
// Breaks after a newline or between words, and inside a word only when it is wider than the line.
size_t FindWordBreak(std::u16string_view text, const TextFont& font, float width);

enum class KeptPart { kStart, kEnd };
// The text as one line of `width` shows it: whole when it fits, else its start or its end with an
// ellipsis in place of the rest.
std::u16string ElideToWidth(std::u16string_view text, const TextFont& font, float width,
                            KeptPart kept);
