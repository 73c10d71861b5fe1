#pragma once

// Measuring and breaking text in screen cells. The characters of a colour escape count too.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// a - b, but never below 0: for the room that is left of a width.
constexpr size_t SaturatingSub(size_t a, size_t b) { return a > b ? a - b : 0; }

// The cells that the text takes.
size_t TextCells(std::u16string_view text);

// True when the HII font gives the character two cells.
bool IsWideGlyph(char16_t character);

// How many leading characters fit into the cells.
size_t CountCharsThatFit(std::u16string_view text, size_t cells);

// Those characters.
std::u16string_view CutToCells(std::u16string_view text, size_t cells);

// The text if it takes at most `limit` cells, else its first `keep` cells followed by "...".
std::u16string Ellipsize(std::u16string_view text, size_t limit, size_t keep);

// The same, so that the result takes at most `limit` cells.
std::u16string Ellipsize(std::u16string_view text, size_t limit);

// The lines of a text. LF, CR and CR LF each end one.
std::vector<std::u16string_view> SplitLines(std::u16string_view text);

// The lines of a text broken to `width` cells, at blanks where there are any. A line begins with
// the colour escape in force at the end of the one before it.
std::vector<std::u16string> WrapString(std::u16string_view text, size_t width);
