// Measuring texts for layout.
#pragma once

#include <string_view>

#include "platform/uefi/hii.h"

// What GetStringPixelWidth() gives for one column of the text screen.
inline constexpr size_t kPixelsPerColumn = 19;

// A narrow glyph counts one column and a wide glyph two. Characters that the font lacks count as
// blanks.
size_t GetStringPixelWidth(std::u16string_view text);

// The width of a string in columns; 0 when it is missing.
size_t GetStringColumns(EFI_HII_HANDLE handle, uint16_t id);

// The same for the widest of its CR LF separated lines.
size_t GetStringMaxLineColumns(EFI_HII_HANDLE handle, uint16_t id);

// False for a character that the font lacks, which a console may draw in no cell at all. True
// when the font cannot be asked.
bool HasGlyph(char16_t character);

// Frees the widths that have been looked up.
void FreeGlyphWidthCache();
