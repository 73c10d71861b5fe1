#include "toolkit/controls/fan_curve_line.h"

#include <iterator>

#include "SkCanvas.h"

void FanCurveLine::Draw(SkCanvas& canvas, const FanCurve& curve, Argb color,
                        bool zero_start) const {
  const auto point = [&](size_t i) {
    return SkPoint::Make(static_cast<float>(plot.left) + curve.x[i],
                         static_cast<float>(plot.top) + curve.y[i]);
  };
  const SkPoint vertices[] = {SkPoint::Make(plot.left, plot.bottom),
                              zero_start ? SkPoint::Make(point(0).x(), plot.bottom)
                                         : SkPoint::Make(plot.left, point(0).y()),
                              point(0),
                              point(1),
                              point(2),
                              point(3),
                              point(4),
                              SkPoint::Make(plot.right, point(4).y())};

  SkPaint paint;
  paint.setAntiAlias(true);
  paint.setColor(color);
  paint.setStrokeWidth(width);
  canvas.drawPoints(SkCanvas::kPolygon_PointMode, std::size(vertices), vertices, paint);
}
