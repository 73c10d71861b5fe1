#include "toolkit/input/pointer_drag.h"

#include <algorithm>
#include <utility>

#include "toolkit/input/event_loop.h"

int DragRange::Clamp(int value) const {
  value = std::max(value, minimum.value_or(value));
  return std::min(value, maximum.value_or(value));
}

void PointerDrag::SetRange(Axis axis, DragRange range) {
  (axis == Axis::kHorizontal ? x_range_ : y_range_) = range;
}

bool PointerDrag::Begin() {
  if (!target_) return false;
  press_point_ = GetEventLoop().PointerPosition();
  GetEventLoop().AddPointerListener(this);
  active_ = true;
  return true;
}

void PointerDrag::End() {
  if (std::exchange(active_, false)) GetEventLoop().RemovePointerListener(this);
}

bool PointerDrag::Follows(Axis axis) const {
  return axes_ != (axis == Axis::kHorizontal ? DragAxes::kY : DragAxes::kX);
}

int PointerDrag::Clamp(Axis axis, int value) const {
  return (axis == Axis::kHorizontal ? x_range_ : y_range_).Clamp(value);
}
