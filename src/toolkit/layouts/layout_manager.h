#pragma once

#include <vector>

#include "toolkit/core/geometry.h"
#include "toolkit/core/weak_widget.h"

// Places the children of the widget that owns it. Setters only store; call CWidget::Arrange after
// them, never Arrange itself, so that the moves it makes do not start it again.
class ILayoutManager {
 public:
  virtual ~ILayoutManager() = default;

  virtual void Arrange(CWidget& container) = 0;
  // The container arranges after each of these. A removed child is still alive during the call.
  virtual void ChildAdded(CWidget& /*container*/, CWidget& /*child*/) {}
  virtual void ChildRemoved(CWidget& /*container*/, CWidget& /*child*/) {}
  // Undoes BringToFront and SendToBack, in the layouts that remember an order.
  virtual void ApplyItemOrder(CWidget& /*container*/) {}

 protected:
  // Leaves a child that is in place alone, so that it is not repainted.
  static void Place(CWidget& child, Axis axis, int position);
  static void Place(CWidget& child, PixelPoint position);
  // From `start` to `end` with the margin on both sides, or 0 when there is nothing in between.
  static int ExtentWithMargins(int start, int end, int margin) {
    return start == end ? 0 : end - start + 2 * margin;
  }
};

// A layout that remembers the order in which the children were added.
class COrderedLayout : public ILayoutManager {
 public:
  const std::vector<CWidget*>& Items() const { return items_; }
  void AppendItem(CWidget& child) { items_.push_back(&child); }

  void ChildAdded(CWidget& container, CWidget& child) override;
  void ChildRemoved(CWidget& container, CWidget& child) override;
  // Children that are no items stay, behind the items.
  void ApplyItemOrder(CWidget& container) override;

 private:
  std::vector<CWidget*> items_;
};

struct LayoutParameters;

// The distances of a layout that works in two dimensions, in screen pixels.
struct LayoutSpacing {
  PixelPoint margin;
  PixelPoint gap;

  static LayoutSpacing ScaledFrom(const LayoutParameters& parameters);
};
