#pragma once

#include "SkRect.h"
#include "toolkit/core/geometry.h"

inline SkRect ToSkRect(const PixelRect& rect) {
  return SkRect::Make(SkIRect::MakeLTRB(rect.left, rect.top, rect.right, rect.bottom));
}
