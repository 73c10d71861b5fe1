#include "text_ui/browser/scroll_bar.h"

#include <algorithm>

#include "text_ui/screen/attribute.h"
#include "text_ui/screen/drawing.h"
#include "text_ui/screen/glyphs.h"
#include "text_ui/screen/text_layout.h"

namespace {

constexpr uint8_t kColors = TextAttribute::kBlue | TextAttribute::kOnLightGrey;

// The thumb lies between two rows, which count from the top of the bar, and fills at most `cells`
// of the rows between.
struct Thumb {
  size_t start;
  size_t end;
  size_t cells;
};

Thumb PlaceThumb(const FRAME_DESCRIPTOR& frame, const ScrollPosition& position) {
  const size_t rows = frame.height - 1;
  const size_t last_row = rows - 1;
  // With a single row too many the thumb would fill the bar and never move.
  const bool barely_scrolls = position.total_rows == rows + 1;
  const size_t total = position.total_rows + (barely_scrolls ? 1 : 0);

  size_t start = rows * position.rows_before_first / total;
  size_t end = rows * position.rows_before_last / total;
  size_t length = rows * last_row / total;
  // The length is rounded down; a remainder earns the thumb one more cell.
  const bool extra_cell = last_row / 2 < (rows * last_row % total) * last_row;

  const bool looks_wrong =
      position.at_end || frame.top + start > last_row || (!position.at_start && start == 0);
  if (barely_scrolls && looks_wrong && frame.top + position.rows_before_first < last_row) {
    start = position.rows_before_first;
    end = start + length + 1;
  }

  if (end - start < 2 || length == 0) length = 1;
  if (end - start - 1 != length) {
    start = std::min(start, SaturatingSub(last_row, length + 1));
    end = start + length + 1;
  }
  return {start, end, length + (extra_cell ? 1 : 0)};
}

void DrawCell(const FRAME_DESCRIPTOR& frame, size_t row, char16_t glyph) {
  DrawRepeated(frame.left + frame.width, frame.top + row, glyph, 1, kColors);
}

}  // namespace

void DrawFrameScrollBar(const FRAME_DESCRIPTOR& frame, const ScrollPosition& position) {
  const Thumb thumb = PlaceThumb(frame, position);
  const size_t last_row = frame.height - 2;
  DrawCell(frame, 0, Glyph::kUpTriangle);
  size_t thumb_cells = thumb.cells;
  for (size_t row = 1; row < last_row; ++row) {
    const bool in_thumb = row > thumb.start && row < thumb.end && thumb_cells > 0;
    if (in_thumb) --thumb_cells;
    DrawCell(frame, row, in_thumb ? Glyph::kFullBlock : Glyph::kLightShade);
  }
  DrawCell(frame, last_row, Glyph::kDownTriangle);
}

void EraseFrameScrollBar(const FRAME_DESCRIPTOR& frame) {
  for (size_t row = 0; row + 1 < frame.height; ++row) DrawCell(frame, row, u' ');
}
