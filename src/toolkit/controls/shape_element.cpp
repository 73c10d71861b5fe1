/*
 * Paints one shape in the foreground colour: an edge line is drawn and returns at once, while the
 * band and the fades prepare the paint and share the final rectangle.
 */
#include "toolkit/controls/shape_element.h"

#include "SkCanvas.h"
#include "SkGradientShader.h"

namespace {

// Leaves the paint plain when there is no room to fade in.
void FadeOut(SkPaint& paint, int x, int y, int radius, SkColor to) {
  if (radius <= 0) return;
  const SkColor colors[] = {paint.getColor(), to};
  paint.setShader(SkGradientShader::MakeRadial(SkPoint::Make(x, y), radius, colors, nullptr, 2,
                                               SkShader::kClamp_TileMode));
}

}  // namespace

CShapeElement::CShapeElement(CWidget* parent, Kind kind, Axis axis)
    : CControl(parent), kind_(kind), axis_(axis) {
  GetWidget()->SetHasContent(true);
}

void CShapeElement::Paint(SkCanvas& canvas) {
  const int width = GetWidget()->GetWidth();
  const int height = GetWidget()->GetHeight();
  SkPaint paint;
  paint.setColor(GetWidget()->GetForegroundColor());

  switch (kind_) {
    case Kind::kEdgeLine:
      // The last row inside a height of 20 is 19.
      if (axis_ == Axis::kHorizontal)
        return canvas.drawLine(0, height - 1, width, height - 1, paint);
      return canvas.drawLine(width - 1, 0, width - 1, height, paint);
    case Kind::kBand:
      break;
    case Kind::kFadeFromRight:
      // Full colour at the right edge, gone one width away at the left.
      FadeOut(paint, width, height / 2, width, SK_ColorTRANSPARENT);
      break;
    case Kind::kFadeFromLeft:
      // Ends in the same colour with zero alpha, so only the opacity changes; SK_ColorTRANSPARENT
      // is a transparent black.
      FadeOut(paint, 0, height / 2, width, SkColorSetA(paint.getColor(), 0));
      break;
    case Kind::kFadeFromCentre:
      FadeOut(paint, width / 2, height / 2, width / 2, SK_ColorTRANSPARENT);
      break;
    // Numbers that Kind does not name, such as 2, draw nothing.
    default:
      return;
  }
  canvas.drawRect(SkRect::MakeIWH(width, height), paint);
}
