#include "toolkit/layouts/pack_layout.h"

#include <algorithm>

#include "toolkit/core/widget.h"

namespace {

// The fixed distances of PackMode::kFromBottomRight.
constexpr int kRightMargin = 10;
constexpr int kLeftwardGap = 15;

PixelRect PlaceOf(const CWidget& child, PixelPoint at) {
  return PixelRect::FromSize(at.x, at.y, child.GetWidth(), child.GetHeight());
}

}  // namespace

void CPackLayout::Arrange(CWidget& container) {
  std::vector<CWidget*> children;
  for (CWidget* child : container.Children()) children.push_back(child);
  if (mode_ == PackMode::kFromBottomRight) std::reverse(children.begin(), children.end());

  std::vector<PixelRect> obstacles;
  obstacles.reserve(children.size());
  for (const CWidget* child : children) {
    if (child->GetNoParentRelayout()) obstacles.push_back(PlaceOf(*child, child->GetPosition()));
  }
  for (CWidget* child : children) {
    if (child->GetNoParentRelayout()) continue;
    const PixelPoint spot = FindFreeSpot(container, *child, obstacles);
    Place(*child, spot);
    obstacles.push_back(PlaceOf(*child, spot));
  }
  UpdateContentHeight(container);
}

PixelPoint CPackLayout::FindFreeSpot(const CWidget& container, const CWidget& child,
                                     std::span<const PixelRect> obstacles) const {
  const bool leftward = mode_ == PackMode::kFromBottomRight;
  const int width = child.GetWidth();
  PixelPoint spot = leftward ? PixelPoint{container.GetWidth() - kRightMargin - width,
                                          container.GetHeight() - child.GetHeight()}
                             : spacing_.margin;
  for (;;) {
    const PixelRect* obstacle = FindOverlap(PlaceOf(child, spot), obstacles);
    if (!obstacle) return spot;

    PixelPoint next{
        leftward ? obstacle->left - width - kLeftwardGap : obstacle->right + spacing_.gap.x,
        spot.y};
    if (leftward ? next.x < 0 : next.x + width > container.GetWidth()) {
      next = {spacing_.margin.x, obstacle->bottom + spacing_.gap.y};
    }
    // A negative gap asks for an overlap, from which the search would never get away.
    const bool sideways = leftward ? next.x < spot.x : next.x > spot.x;
    const bool advances = next.y > spot.y || (next.y == spot.y && sideways);
    if (!advances) return next;
    spot = next;
  }
}

const PixelRect* CPackLayout::FindOverlap(const PixelRect& place,
                                          std::span<const PixelRect> obstacles) {
  const auto obstacle = std::find_if(obstacles.begin(), obstacles.end(),
                                     [&](const PixelRect& it) { return it.Overlaps(place); });
  return obstacle == obstacles.end() ? nullptr : &*obstacle;
}

void CPackLayout::UpdateContentHeight(const CWidget& container) {
  const CWidget* first = container.GetFirstChild();
  int top = first && first->IsVisible() ? first->GetY() : 0;
  int bottom = 0;
  for (const CWidget* child = first; child && child->IsVisible(); child = child->GetNextSibling()) {
    top = std::min(top, child->GetY());
    bottom = std::max(bottom, child->GetY() + child->GetHeight());
  }
  content_height_ = ExtentWithMargins(top, bottom, spacing_.margin.y);
}
