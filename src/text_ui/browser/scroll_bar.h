// The scroll bar to the right of a page's main frame.
#pragma once

#include <cstddef>

#include "text_ui/screen/screen_layout.h"

// Which part of the controls is in view, counted in the rows that they take.
struct ScrollPosition {
  size_t total_rows;
  size_t rows_before_first;  // Before the first control in view, and before the last.
  size_t rows_before_last;
  bool at_start;
  bool at_end;
};

void DrawFrameScrollBar(const FRAME_DESCRIPTOR& frame, const ScrollPosition& position);
void EraseFrameScrollBar(const FRAME_DESCRIPTOR& frame);
