#pragma once

#include "toolkit/layouts/reorder_layout.h"

// Places the visible children from left to right in rows.
class CWrapLayout final : public CReorderLayout {
 public:
  void SetSpacing(const LayoutSpacing& spacing) { spacing_ = spacing; }
  // The visible children from left to right.
  static std::vector<CWidget*> ComputeOrder(const CWidget& container);

  void Arrange(CWidget& container) override;

 private:
  Axis SwapAxis() const override { return Axis::kHorizontal; }
  int Confine(const CWidget& container, const CWidget& dragged, Axis axis) const override;

  LayoutSpacing spacing_;
};
