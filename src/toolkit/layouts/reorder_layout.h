#pragma once

#include <vector>

#include "toolkit/layouts/layout_manager.h"

// A layout whose children the user can drag into a new order: a child that is dragged past the
// middle of another changes places with it.
class CReorderLayout : public ILayoutManager {
 public:
  // Ends the drag, if there is one: the child goes to the place that is kept free for it.
  void Drop();
  bool IsDragging() const { return static_cast<bool>(dragged_); }

  void ChildAdded(CWidget& container, CWidget& child) override;
  void ChildRemoved(CWidget& container, CWidget& child) override;

 protected:
  // The children by position along the axis, and in child order where that is the same.
  static std::vector<CWidget*> ChildrenByPosition(const CWidget& container, Axis axis);

  // The place that is kept free for the dragged child.
  PixelPoint Home() const { return home_; }
  virtual Axis SwapAxis() const = 0;
  // The nearest position along the axis that the dragged child may have.
  virtual int Confine(const CWidget& container, const CWidget& dragged, Axis axis) const = 0;

 private:
  void FollowDrag(CWidget& child);
  void SwapWithPassedChild(CWidget& dragged);

  WeakWidget dragged_;
  PixelPoint home_;
};
