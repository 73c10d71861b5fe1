#include "toolkit/input/drag_resizer.h"

#include "toolkit/core/widget.h"

void CDragResizer::OnPress() {
  if (!Begin()) return;
  start_width_ = GetTarget()->GetWidth();
  start_height_ = GetTarget()->GetHeight();
}

void CDragResizer::OnMove(PixelPoint at) {
  const auto resize = [this](Axis axis, int size) {
    if (IsActive() && GetTarget() && Follows(axis)) GetTarget()->SetSize(axis, Clamp(axis, size));
  };
  resize(Axis::kHorizontal, start_width_ + at.x - PressPoint().x);
  resize(Axis::kVertical, start_height_ + at.y - PressPoint().y);
}
