#include "toolkit/layouts/wrap_layout.h"

#include <algorithm>

#include "toolkit/core/widget.h"

void CWrapLayout::Arrange(CWidget& container) {
  if (IsDragging()) return;
  PixelPoint next = spacing_.margin;
  int row_height = 0;
  for (CWidget* child : container.Children()) {
    if (!child->IsVisible()) continue;
    if (next.x + child->GetWidth() + spacing_.gap.x > container.GetWidth()) {
      next = {spacing_.margin.x, next.y + row_height + spacing_.gap.y};
      row_height = 0;
    }
    Place(*child, next);
    row_height = std::max(row_height, child->GetHeight());
    next.x += child->GetWidth() + spacing_.gap.x;
  }
}

std::vector<CWidget*> CWrapLayout::ComputeOrder(const CWidget& container) {
  std::vector<CWidget*> order = ChildrenByPosition(container, Axis::kHorizontal);
  std::erase_if(order, [](const CWidget* child) { return !child->IsVisible(); });
  return order;
}

int CWrapLayout::Confine(const CWidget& container, const CWidget& dragged, Axis axis) const {
  const int margin = axis == Axis::kHorizontal ? spacing_.margin.x : spacing_.margin.y;
  const int last = container.GetSize(axis) - margin - dragged.GetSize(axis);
  return std::max(margin, std::min(dragged.GetPosition(axis), last));
}
