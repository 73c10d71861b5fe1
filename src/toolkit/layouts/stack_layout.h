#pragma once

#include "toolkit/layouts/layout_manager.h"

// Places the visible children one after another along an axis. It skips those that do not
// relayout their parent, and leaves the other coordinate alone.
class CStackLayout final : public COrderedLayout {
 public:
  explicit CStackLayout(Axis axis) : axis_(axis) {}

  void SetOrientation(Axis axis) { axis_ = axis; }
  void SetStartOffset(int offset) { start_offset_ = offset; }
  void SetItemSpacing(int spacing) { item_spacing_ = spacing; }

  void Arrange(CWidget& container) override;

 private:
  Axis axis_;
  int start_offset_ = 0;
  int item_spacing_ = 0;
};
