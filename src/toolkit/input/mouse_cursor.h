#pragma once

#include <cstdint>

#include "toolkit/core/control.h"

// Images of the toolkit's package.
enum class CursorShape : uint16_t { kArrow = 2560, kHand = 2561 };

// The picture that the event loop moves with the pointer.
class CMouseCursor final : public CControl {
 public:
  explicit CMouseCursor(CWidget* parent);
};

// Changes the picture of the window manager's cursor, when it has one.
void SetCursorShape(CursorShape shape);
