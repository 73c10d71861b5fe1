#include "toolkit/layouts/reorder_layout.h"

#include <algorithm>
#include <utility>

#include "toolkit/core/draggable_control.h"

namespace {

void SetDraggable(CWidget& child, bool draggable) {
  child.SetNoParentRelayout(draggable);
  child.SetPointerTarget(draggable);
  CDraggableControl* control = DraggableOf(child);
  if (!control) return;
  control->SetDragToMove(draggable);
  control->DragTracker().SetAxes(DragAxes::kBoth);
  if (control->GetDragToResize() || control->GetFlickScrolling()) child.SetPointerTarget(true);
}

}  // namespace

void CReorderLayout::ChildAdded(CWidget&, CWidget& child) {
  SetDraggable(child, true);
  child.AddListener(WIDGET_NOTIFY_X | WIDGET_NOTIFY_Y | WIDGET_NOTIFY_FRONT,
                    [this, &child] { FollowDrag(child); });
}

void CReorderLayout::ChildRemoved(CWidget&, CWidget& child) { SetDraggable(child, false); }

void CReorderLayout::Drop() {
  if (const WeakWidget dragged = std::exchange(dragged_, nullptr)) Place(*dragged.get(), home_);
}

std::vector<CWidget*> CReorderLayout::ChildrenByPosition(const CWidget& container, Axis axis) {
  std::vector<CWidget*> order;
  for (CWidget* child : container.Children()) {
    const auto farther = std::find_if(order.begin(), order.end(), [&](const CWidget* other) {
      return other->GetPosition(axis) > child->GetPosition(axis);
    });
    order.insert(farther, child);
  }
  return order;
}

void CReorderLayout::FollowDrag(CWidget& child) {
  CDraggableControl* control = DraggableOf(child);
  if (!control || !control->DragTracker().IsActive()) return;
  // The press brings the child to the front, which gets here before the pointer has moved it.
  if (dragged_.get() != &child) {
    dragged_ = &child;
    home_ = child.GetPosition();
    return;
  }
  const CWidget& container = *child.GetParent();
  Place(child,
        {Confine(container, child, Axis::kHorizontal), Confine(container, child, Axis::kVertical)});
  SwapWithPassedChild(child);
}

void CReorderLayout::SwapWithPassedChild(CWidget& dragged) {
  const Axis axis = SwapAxis();
  const int home = axis == Axis::kHorizontal ? home_.x : home_.y;
  const int start = dragged.GetPosition(axis);
  const int size = dragged.GetSize(axis);
  const bool forward = start >= home + size / 2;
  if (start == home || (!forward && start + size / 2 > home)) return;

  for (CWidget* other : dragged.GetParent()->Children()) {
    if (other == &dragged || !other->IsVisible()) continue;
    const int position = other->GetPosition(axis);
    const int middle = position + other->GetSize(axis) / 2;
    const bool passed =
        forward ? position > home && start + size >= middle : position < home && start <= middle;
    if (!passed) continue;
    other->SetPosition(std::exchange(home_, other->GetPosition()));
    Place(dragged, home_);
    return;
  }
}
