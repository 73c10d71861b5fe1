#include "text_ui/screen/post_message_area.h"

#include <algorithm>
#include <cstring>

#include "text_ui/screen/attribute.h"
#include "text_ui/screen/drawing.h"
#include "text_ui/screen/screen_buffer.h"
#include "text_ui/screen/text_layout.h"

size_t gPostMessageTop = 0;
size_t gPostMessageBottom = kMaxScreenRows;
size_t gPostMessageLeft = 0;
size_t gPostMessageRight = kMaxScreenColumns;
size_t gPostMessageRow = 0;
size_t gPostMessageColumn = 0;
uint8_t gPostMessageAttribute = TextAttribute::kKeep;
bool gPostMessageAreaPlaced = false;

namespace {

size_t LastScreenRow() { return gScreenRows - 1; }
size_t BottomRow() { return std::min(gPostMessageBottom, LastScreenRow()); }
size_t RightLimit() { return std::min(gPostMessageRight, gScreenColumns); }

// The row after the last one that holds a message.
size_t EndOfPrintedRows() {
  const bool line_begun = gPostMessageColumn > gPostMessageLeft;
  return std::min(gPostMessageRow + (line_begun ? 1 : 0), gScreenRows);
}

void MoveCells(size_t from, size_t to, size_t count) {
  std::memmove(gScreenBuffer->attributes.data() + to, gScreenBuffer->attributes.data() + from,
               count);
  std::memmove(gScreenBuffer->characters.data() + to, gScreenBuffer->characters.data() + from,
               count * sizeof(char16_t));
}

void BlankCharacters(size_t cell, size_t count) {
  std::fill_n(gScreenBuffer->characters.data() + cell, count, u' ');
}

// Prints the text up to the next line end or the right limit and takes it off `text`.
void PrintSegment(std::u16string_view& text, size_t right_limit) {
  const std::u16string_view line = text.substr(0, text.find_first_of(u"\r\n"));
  size_t count = CountCharsThatFit(line, SaturatingSub(right_limit, gPostMessageColumn));
  // An area too narrow for a glyph must not stall the printing.
  if (count == 0 && gPostMessageColumn == 0) count = 1;

  const std::u16string_view segment = line.substr(0, count);
  DrawString(gPostMessageColumn, gPostMessageRow, segment, gPostMessageAttribute);
  gPostMessageColumn += TextCells(segment);
  text.remove_prefix(segment.size());
}

// Takes a line end off `text`, if one is there. False when it is a CR alone.
bool TakeLineBreak(std::u16string_view& text) {
  const bool carriage_return = text.starts_with(u'\r');
  if (carriage_return) text.remove_prefix(1);
  if (!text.starts_with(u'\n')) return !carriage_return;
  text.remove_prefix(1);
  return true;
}

void ScrollIfBelowArea() {
  if (gPostMessageRow <= BottomRow()) return;
  ScrollPostMessageArea();
  gPostMessageRow = BottomRow();
}

void ShowRows(size_t last) {
  MarkRowsDirty(gPostMessageTop, last);
  FlushScreenBuffer();
}

void PlaceArea(size_t new_top) {
  new_top = std::min(new_top, LastScreenRow());
  gPostMessageBottom = std::clamp(gPostMessageBottom, new_top, gScreenRows);
  const size_t end = EndOfPrintedRows();
  // When the logo leaves too little room, the latest lines are kept. They stay inside the area, or
  // the next scroll would leave the ones below its bottom behind.
  const size_t lines = std::min(SaturatingSub(end, gPostMessageTop), BottomRow() - new_top + 1);
  const size_t first_kept = end - lines;

  MoveCells(first_kept * gScreenColumns, new_top * gScreenColumns, lines * gScreenColumns);
  for (size_t row = gPostMessageTop; row < end; ++row) {
    if (row >= new_top && row < new_top + lines) continue;
    DrawRepeated(0, row, u' ', gScreenColumns, TextAttribute::kPlain);
  }

  gPostMessageRow = new_top + SaturatingSub(gPostMessageRow, first_kept);
  gPostMessageTop = new_top;
  gPostMessageRight = RightLimit();
  gPostMessageAreaPlaced = true;
}

}  // namespace

void PrintPostMessage(std::u16string_view text, PostMessageMode mode) {
  const bool whole_lines = mode == PostMessageMode::kLine;
  if (whole_lines && gPostMessageRow > BottomRow()) {
    ScrollIfBelowArea();
    gPostMessageColumn = gPostMessageLeft;
  }

  for (;;) {
    if (whole_lines && gPostMessageRow >= gScreenRows) {
      ScrollPostMessageArea();
      gPostMessageRow = LastScreenRow();
    }
    PrintSegment(text, whole_lines ? RightLimit() : gScreenColumns);
    if (text.empty()) break;
    gPostMessageColumn = 0;
    if (TakeLineBreak(text)) ++gPostMessageRow;
  }
  if (gPostMessageAreaPlaced) ShowRows(gPostMessageRow);

  if (whole_lines) {
    gPostMessageColumn = gPostMessageLeft;
    gPostMessageRow = std::min(gPostMessageRow + 1, gScreenRows);
  } else {
    if (gPostMessageColumn > gScreenColumns) gPostMessageColumn %= gScreenColumns;
    ScrollIfBelowArea();
  }
}

void ScrollPostMessageArea() {
  const size_t bottom = BottomRow();
  const size_t width = SaturatingSub(RightLimit(), gPostMessageLeft);
  if (gPostMessageTop >= bottom || width == 0) return;

  for (size_t row = gPostMessageTop; row < bottom; ++row) {
    const size_t cell = row * gScreenColumns + gPostMessageLeft;
    MoveCells(cell + gScreenColumns, cell, width);
  }
  BlankCharacters(bottom * gScreenColumns + gPostMessageLeft, width);
}

void MovePostMessageArea(size_t new_top) {
  if (!gPostMessageAreaPlaced) PlaceArea(new_top);
  const size_t end = EndOfPrintedRows();
  if (end > gPostMessageTop) ShowRows(end - 1);
}

void RepackPostMessageRows(size_t new_columns) {
  if (new_columns >= gScreenColumns) return;
  const size_t rows = EndOfPrintedRows();
  for (size_t row = 0; row < rows; ++row) {
    MoveCells(row * gScreenColumns, row * new_columns, new_columns);
  }
  BlankCharacters(rows * new_columns, rows * (gScreenColumns - new_columns));
}
