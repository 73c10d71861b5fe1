#pragma once

#include <span>

#include "toolkit/core/attribute_id.h"
#include "toolkit/layouts/layout_manager.h"

// Leaves the children that do not relayout their parent where they are, and puts each other child,
// visible or not, at the first free spot.
class CPackLayout final : public COrderedLayout {
 public:
  // The margin is where the search for a free spot starts.
  void SetSpacing(const LayoutSpacing& spacing) { spacing_ = spacing; }
  void SetMode(PackMode mode) { mode_ = mode; }
  // What the leading run of visible children and the margins need.
  int GetContentHeight() const { return content_height_; }

  void Arrange(CWidget& container) override;

 private:
  PixelPoint FindFreeSpot(const CWidget& container, const CWidget& child,
                          std::span<const PixelRect> obstacles) const;
  // The first obstacle, in list order, that the place overlaps, or null.
  static const PixelRect* FindOverlap(const PixelRect& place, std::span<const PixelRect> obstacles);
  void UpdateContentHeight(const CWidget& container);

  LayoutSpacing spacing_;
  PackMode mode_ = PackMode::kPlain;
  int content_height_ = 0;
};
