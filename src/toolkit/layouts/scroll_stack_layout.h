#pragma once

#include "toolkit/layouts/reorder_layout.h"

// Stacks the visible children along an axis and reports how far they reach.
class CScrollStackLayout final : public CReorderLayout {
 public:
  void SetOrientation(Axis axis) { axis_ = axis; }
  void SetStartOffset(int offset) { start_offset_ = offset; }
  void SetItemSpacing(int spacing) { item_spacing_ = spacing; }
  // From the first child to the last, with the start offset at both ends.
  int GetExtent() const { return extent_; }
  // The children in the order in which they stand.
  std::vector<CWidget*> ComputeOrder(const CWidget& container) const;

  void Arrange(CWidget& container) override;

 private:
  Axis SwapAxis() const override { return axis_; }
  int Confine(const CWidget& container, const CWidget& dragged, Axis axis) const override;

  Axis axis_ = Axis::kHorizontal;
  int start_offset_ = 0;
  int item_spacing_ = 0;
  int extent_ = 0;
};
