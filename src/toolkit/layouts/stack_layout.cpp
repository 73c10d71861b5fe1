#include "toolkit/layouts/stack_layout.h"

#include "toolkit/core/widget.h"

void CStackLayout::Arrange(CWidget& container) {
  int position = start_offset_;
  for (CWidget* child : container.Children()) {
    if (!child->IsVisible() || child->GetNoParentRelayout()) continue;
    Place(*child, axis_, position);
    position += child->GetSize(axis_) + item_spacing_;
  }
}
