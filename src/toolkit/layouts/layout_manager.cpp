#include "toolkit/layouts/layout_manager.h"

#include "toolkit/core/control_style.h"
#include "toolkit/core/screen_scale.h"
#include "toolkit/core/widget.h"

void ILayoutManager::Place(CWidget& child, Axis axis, int position) {
  if (child.GetPosition(axis) != position) child.SetPosition(axis, position);
}

void ILayoutManager::Place(CWidget& child, PixelPoint position) {
  if (child.GetPosition() != position) child.SetPosition(position);
}

void COrderedLayout::ChildAdded(CWidget&, CWidget& child) { AppendItem(child); }

void COrderedLayout::ChildRemoved(CWidget&, CWidget& child) { std::erase(items_, &child); }

void COrderedLayout::ApplyItemOrder(CWidget& container) {
  if (items_.empty()) return;
  container.ReorderChildren(items_);
  container.Arrange();
}

LayoutSpacing LayoutSpacing::ScaledFrom(const LayoutParameters& parameters) {
  return {.margin = {ScaledX(parameters.margin_x), ScaledY(parameters.margin_y)},
          .gap = {ScaledX(parameters.spacing_x), ScaledY(parameters.spacing_y)}};
}
