#pragma once

// The scrolling region of the text screen that other drivers print their POST messages into.

#include <cstddef>
#include <cstdint>
#include <string_view>

// The area: its rows, both included, its first column and the column that lines wrap at.
extern size_t gPostMessageTop;
extern size_t gPostMessageBottom;
extern size_t gPostMessageLeft;
extern size_t gPostMessageRight;

// Where, and in which colours, the next message goes.
extern size_t gPostMessageRow;
extern size_t gPostMessageColumn;
extern uint8_t gPostMessageAttribute;

// Until the area has been placed below the logo, messages are kept but not shown.
extern bool gPostMessageAreaPlaced;

enum class PostMessageMode : uint8_t {
  kContinue = 0,  // wraps at the screen's edge and leaves the cursor after the text
  kLine = 1,      // wraps at the area's edge and leaves the cursor on the next line
};

// LF and CR LF begin a new line; a CR alone returns to the start of the same line.
void PrintPostMessage(std::u16string_view text, PostMessageMode mode);

// Moves the area's contents up by one line.
void ScrollPostMessageArea();

// The first call moves what has been printed down to `new_top`. Every call shows the area.
void MovePostMessageArea(size_t new_top);

// Lays the lines printed so far out again for a grid of fewer columns than gScreenColumns.
void RepackPostMessageRows(size_t new_columns);
