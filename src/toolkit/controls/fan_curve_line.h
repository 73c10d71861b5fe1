#pragma once

#include "platform/protocols/fan_record.h"
#include "toolkit/core/argb.h"
#include "toolkit/core/geometry.h"

class SkCanvas;

// Draws curves, given in pixels from the top left corner of `plot`, across its whole width.
struct FanCurveLine {
  // The line rises from the plot's bottom left corner to the height of the first point. With
  // `zero_start` it runs along the bottom instead, and rises under that point.
  void Draw(SkCanvas& canvas, const FanCurve& curve, Argb color, bool zero_start = false) const;

  PixelRect plot;
  float width = 0;  // 0 is a hairline.
};
