#include "toolkit/layouts/tree_layout.h"

#include <algorithm>

#include "toolkit/core/widget.h"

void CTreeLayout::Arrange(CWidget& container) {
  const CWidget* first = container.GetFirstChild();
  int y = spacing_.margin.y;
  int top = first && first->IsVisible() ? y : 0;
  int bottom = 0;
  for (CWidget* row : container.Children()) {
    if (!row->IsVisible()) continue;
    Place(*row, {spacing_.margin.x + kIndent, y});
    top = std::min(top, y);
    bottom = std::max(bottom, y + row->GetHeight());
    y += row->GetHeight() + spacing_.gap.y;
  }
  content_height_ = ExtentWithMargins(top, bottom, spacing_.margin.y);
}
