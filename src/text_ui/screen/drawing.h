#pragma once

// Drawing into the active screen buffer, clipped to the grid. Nothing here touches the console:
// callers mark the rows dirty and flush. The attribute 0 keeps the colours that the cells have.

#include <cstddef>
#include <cstdint>
#include <string_view>

enum class Justification : uint8_t { kCentre = 0, kLeft = 1, kRight = 2 };

// Colour escapes change the colours of what follows them. A long text runs on into the next rows.
void DrawString(size_t column, size_t row, std::u16string_view text, uint8_t attribute);

// Draws one character `count` times.
void DrawRepeated(size_t column, size_t row, char16_t character, size_t count, uint8_t attribute);

// Places the text between two columns. A centred text that is too wide is cut.
void DrawAlignedString(size_t start, size_t end, size_t row, Justification justification,
                       std::u16string_view text, uint8_t attribute);

// Wraps the text to `width` cells and draws its first `max_lines` lines.
void DrawWrappedString(size_t column, size_t row, size_t width, size_t max_lines,
                       std::u16string_view text, uint8_t attribute);

// Sets one cell to the character in white on black.
void PutScreenCell(char16_t character, size_t cell);

// Blanks a rectangle, short of the screen's last row and last column.
void FillTextRect(size_t column, size_t row, size_t width, size_t height, uint8_t attribute);

// A single-line box in the colours that the cells have.
void DrawFrameBorder(size_t column, size_t row, size_t width, size_t height);

// A line across a box of that width, joined to its sides.
void DrawFrameSeparator(size_t column, size_t row, size_t width);

// A filled box, with a border and a drop shadow when asked.
void DrawFrame(size_t column, size_t row, size_t width, size_t height, uint8_t attribute,
               bool border, bool shadow);
