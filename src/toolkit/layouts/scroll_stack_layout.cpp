#include "toolkit/layouts/scroll_stack_layout.h"

#include <algorithm>

#include "toolkit/core/widget.h"

void CScrollStackLayout::Arrange(CWidget& container) {
  // The dragged child is last in child order only so that it is drawn in front.
  if (IsDragging()) return;
  int position = start_offset_;
  int end = 0;
  for (CWidget* child : container.Children()) {
    if (!child->IsVisible()) continue;
    Place(*child, axis_, position);
    end = position + child->GetSize(axis_);
    position = end + item_spacing_;
  }
  const CWidget* first = container.GetFirstChild();
  extent_ = ExtentWithMargins(first && first->IsVisible() ? start_offset_ : 0, end, start_offset_);
}

std::vector<CWidget*> CScrollStackLayout::ComputeOrder(const CWidget& container) const {
  return ChildrenByPosition(container, axis_);
}

int CScrollStackLayout::Confine(const CWidget& container, const CWidget& dragged, Axis axis) const {
  if (axis != axis_) return axis == Axis::kHorizontal ? Home().x : Home().y;
  const int first = container.GetPosition(axis) + start_offset_;
  const int last = container.GetSize(axis) - start_offset_ - dragged.GetSize(axis);
  return std::max(first, std::min(dragged.GetPosition(axis), last));
}
