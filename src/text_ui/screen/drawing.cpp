#include "text_ui/screen/drawing.h"

#include <algorithm>
#include <string>

#include "text_ui/screen/ansi_escape.h"
#include "text_ui/screen/attribute.h"
#include "text_ui/screen/glyphs.h"
#include "text_ui/screen/screen_buffer.h"
#include "text_ui/screen/text_layout.h"

namespace {

constexpr size_t kShadowColumns = 2;
constexpr size_t kShadowRows = 1;

void SetCell(size_t cell, char16_t character, uint8_t attribute) {
  if (cell >= ScreenCellCount()) return;
  gScreenBuffer->characters[cell] = character;
  if (attribute != TextAttribute::kKeep) gScreenBuffer->attributes[cell] = attribute;
}

void DrawRule(size_t column, size_t row, size_t width, char16_t left, char16_t right) {
  const std::u16string rule =
      left + std::u16string(SaturatingSub(width, 2), Glyph::kHorizontal) + right;
  DrawString(column, row, rule, TextAttribute::kKeep);
}

}  // namespace

void DrawString(size_t column, size_t row, std::u16string_view text, uint8_t attribute) {
  const size_t cells = ScreenCellCount();
  size_t cell = row * gScreenColumns + column;
  if (row >= gScreenRows || cell >= cells) return;
  const size_t width = TextCells(text);
  if (width == 0) return;

  if (attribute != TextAttribute::kKeep) {
    std::fill_n(&gScreenBuffer->attributes[cell], std::min(width, cells - cell), attribute);
  }

  uint8_t current = attribute;
  while (!text.empty() && cell < cells) {
    if (const auto escape = ParseAnsiColorEscape(text)) {
      current = ApplyAnsiEscape(*escape, attribute);
      text.remove_prefix(escape->length);
      continue;
    }
    const char16_t character = text.front();
    text.remove_prefix(1);
    if (character == Glyph::kNarrowMarker || character == Glyph::kWideMarker) continue;
    SetCell(cell++, character, current);
    if (IsWideGlyph(character)) SetCell(cell++, u' ', current);
  }
}

void DrawRepeated(size_t column, size_t row, char16_t character, size_t count, uint8_t attribute) {
  DrawString(column, row, std::u16string(count, character), attribute);
}

void DrawAlignedString(size_t start, size_t end, size_t row, Justification justification,
                       std::u16string_view text, uint8_t attribute) {
  const size_t width = TextCells(text);
  const size_t span = SaturatingSub(end, start);
  if (justification == Justification::kRight && width <= span) start = end - width;
  if (justification == Justification::kCentre) {
    if (width < span) {
      start += (span - width) / 2;
    } else {
      text = text.substr(0, span);
    }
  }
  DrawString(start, row, text, attribute);
}

void DrawWrappedString(size_t column, size_t row, size_t width, size_t max_lines,
                       std::u16string_view text, uint8_t attribute) {
  const auto lines = WrapString(text, width);
  for (size_t line = 0; line < std::min(lines.size(), max_lines); ++line) {
    DrawString(column, row + line, lines[line], attribute);
  }
}

void PutScreenCell(char16_t character, size_t cell) {
  SetCell(cell, character, TextAttribute::kWhite);
}

void FillTextRect(size_t column, size_t row, size_t width, size_t height, uint8_t attribute) {
  // The last row and column stay clear, so that the console never scrolls.
  const size_t end_row = std::min(row + height, gScreenRows - 1);
  width = std::min(width, SaturatingSub(gScreenColumns - 1, column));
  if (column >= gScreenColumns) return;

  for (; row < end_row; ++row) {
    const size_t cell = row * gScreenColumns + column;
    if (column != 0) {
      // Half a wide glyph is never left standing. One that has not been flushed yet counts too.
      const char16_t shown = gShadowScreenBuffer->characters[cell - 1];
      char16_t& neighbour = gScreenBuffer->characters[cell - 1];
      if ((shown != 0 && IsWideGlyph(shown)) || IsWideGlyph(neighbour)) neighbour = u' ';
    }
    std::fill_n(&gScreenBuffer->characters[cell], width, u' ');
    std::fill_n(&gScreenBuffer->attributes[cell], width, attribute);
  }
}

void DrawFrameBorder(size_t column, size_t row, size_t width, size_t height) {
  if (width == 0 || height == 0) return;
  DrawRule(column, row, width, Glyph::kTopLeft, Glyph::kTopRight);
  DrawRule(column, row + height - 1, width, Glyph::kBottomLeft, Glyph::kBottomRight);
  for (size_t side = row + 1; side + 1 < row + height; ++side) {
    DrawRepeated(column, side, Glyph::kVertical, 1, TextAttribute::kKeep);
    DrawRepeated(column + width - 1, side, Glyph::kVertical, 1, TextAttribute::kKeep);
  }
}

void DrawFrameSeparator(size_t column, size_t row, size_t width) {
  DrawRule(column, row, width, Glyph::kLeftTee, Glyph::kRightTee);
}

void DrawFrame(size_t column, size_t row, size_t width, size_t height, uint8_t attribute,
               bool border, bool shadow) {
  if (shadow) {
    FillTextRect(column + kShadowColumns, row + kShadowRows, width, height, TextAttribute::kBlack);
  }
  FillTextRect(column, row, width, height, attribute);
  if (border) DrawFrameBorder(column, row, width, height);
}
