// A widget's position and size, and what follows when they change.
#include <algorithm>
#include <utility>

#include "toolkit/core/control.h"
#include "toolkit/core/widget.h"
#include "toolkit/layouts/layout_manager.h"
#include "toolkit/rendering/surface.h"
#include "toolkit/rendering/window_manager.h"

namespace {

// Children that resize themselves as they are placed get a few further tries to settle.
constexpr int kMaxArrangePasses = 4;

// How far the span has to move to lie inside the outer one; its start wins when it cannot.
int ShiftIntoSpan(int start, int end, int outer_start, int outer_end) {
  if (start < outer_start) return outer_start - start;
  return end > outer_end ? std::max(outer_end - end, outer_start - start) : 0;
}

}  // namespace

PixelRect CWidget::GetBounds() const {
  return PixelRect::FromSize(absolute_.x, absolute_.y, width_, height_);
}

bool CWidget::IntersectsScreen() const {
  const CWidget* root = GetWindowManager().GetRootWidget();
  return root && GetBounds().Overlaps(root->GetBounds());
}

void CWidget::SetPosition(Axis axis, int position) {
  if (axis == Axis::kHorizontal) {
    MoveTo({position, position_.y}, WIDGET_NOTIFY_X);
  } else {
    MoveTo({position_.x, position}, WIDGET_NOTIFY_Y);
  }
}

void CWidget::SetPosition(PixelPoint position) {
  MoveTo(position, WIDGET_NOTIFY_X | WIDGET_NOTIFY_Y);
}

void CWidget::MoveTo(PixelPoint position, uint32_t notification) {
  const bool changed = position != position_;
  Invalidate();
  position_ = position;
  UpdateAbsolutePosition();
  Invalidate();
  ClearAncestorSnapshots();
  NotifyListeners(notification);
  if (delegate_ && (notification & WIDGET_NOTIFY_X)) delegate_->OnXChanged();
  if (delegate_ && (notification & WIDGET_NOTIFY_Y)) delegate_->OnYChanged();
  if (changed) RelayoutParent();
}

void CWidget::UpdateAbsolutePosition() {
  const CWidget* anchor = GetAnchor();
  const PixelPoint origin = anchor ? anchor->absolute_ : PixelPoint{};
  absolute_ = {origin.x + position_.x, origin.y + position_.y};
  // It may have given up its surface while it was off the screen.
  if (dirty_ && has_content_) GetEventLoop().RaiseNotice(Notice::kRender);
  for (CWidget* child : Children()) child->UpdateAbsolutePosition();
}

void CWidget::SetSize(int width, int height) {
  SetWidth(width);
  SetHeight(height);
}

void CWidget::SetSize(Axis axis, int size) {
  const bool horizontal = axis == Axis::kHorizontal;
  const bool changed = size != GetSize(axis);
  if (changed) {
    GetWindowManager().InvalidateWidget(this);
    (horizontal ? width_ : height_) = size;
    GetWindowManager().InvalidateWidget(this);
    surface_.reset();
    ClearSnapshots();
  }
  Arrange();
  if (parent_) parent_->OnLayoutChanged();
  ApplyAlignment();
  QueueRedraw();
  NotifyListeners(horizontal ? WIDGET_NOTIFY_WIDTH : WIDGET_NOTIFY_HEIGHT);
  if (delegate_) horizontal ? delegate_->OnWidthChanged() : delegate_->OnHeightChanged();
  if (changed) RelayoutParent();
  if (scroll_into_view_on_resize_) ScrollIntoView();
}

void CWidget::SetAnchor(CWidget* anchor) {
  anchor_ = anchor;
  QueueRedraw();
  SetPosition(position_);
}

void CWidget::SetHAlign(Alignment alignment) {
  h_align_ = alignment;
  ApplyAlignment();
  QueueRedraw();
}

void CWidget::SetVAlign(Alignment alignment) {
  v_align_ = alignment;
  ApplyAlignment();
  QueueRedraw();
}

void CWidget::ApplyAlignment() {
  Align(Axis::kHorizontal, h_align_, h_margin_);
  Align(Axis::kVertical, v_align_, v_margin_);
  for (CWidget* child : Children()) child->ApplyAlignment();
}

void CWidget::Align(Axis axis, Alignment alignment, int margin) {
  int position = GetPosition(axis);
  if (alignment == Alignment::kStart) {
    position = margin;
  } else if (alignment == Alignment::kCenter && parent_) {
    position = (parent_->GetSize(axis) - GetSize(axis)) / 2;
  } else if (alignment == Alignment::kEnd && parent_) {
    position = parent_->GetSize(axis) - margin - GetSize(axis);
  }
  if (position != GetPosition(axis)) SetPosition(axis, position);
}

bool CWidget::SizesItself(Axis axis) const {
  return auto_size_ || (axis == Axis::kHorizontal ? auto_size_width_ : auto_size_height_);
}

void CWidget::AutoSize() {
  const bool fit_width = SizesItself(Axis::kHorizontal);
  const bool fit_height = SizesItself(Axis::kVertical);
  if (!fit_width && !fit_height) return;

  int right = 0;
  int bottom = 0;
  for (const CWidget* child : Children()) {
    if (!child->visible_) continue;
    right = std::max(right, child->position_.x + child->width_);
    bottom = std::max(bottom, child->position_.y + child->height_);
  }
  if (fit_width && right != width_)
    SetWidth(right + auto_size_left_inset_ + auto_size_right_inset_);
  if (fit_height && bottom != height_) SetHeight(bottom);
}

void CWidget::AutoSizeAndRelayout(bool relayout) {
  AutoSize();
  if (relayout) OnLayoutChanged();
}

void CWidget::RelayoutParent() {
  if (!parent_) return;
  if (parent_->arranging_) {
    parent_->child_moved_by_layout_ = true;
  } else {
    parent_->AutoSizeAndRelayout(!no_parent_relayout_);
  }
}

void CWidget::Arrange() {
  if (!layout_) return;
  arrange_again_ = true;
  if (arranging_) return;

  arranging_ = true;
  for (int pass = 0; pass < kMaxArrangePasses && std::exchange(arrange_again_, false); ++pass) {
    layout_->Arrange(*this);
  }
  arranging_ = false;

  if (!std::exchange(child_moved_by_layout_, false)) return;
  AutoSize();
  NotifyListeners(WIDGET_NOTIFY_LAYOUT);
}

void CWidget::OnLayoutChanged() {
  Arrange();
  NotifyListeners(WIDGET_NOTIFY_LAYOUT);
}

CWidget* CWidget::GetClipAncestor() const {
  for (CWidget* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
    if (ancestor->clip_children_) return ancestor;
  }
  return GetWindowManager().GetRootWidget();
}

void CWidget::ScrollIntoView() {
  const CWidget* ancestor = GetClipAncestor();
  if (!ancestor) return;
  const PixelRect view = ancestor->GetBounds();
  const PixelRect bounds = GetBounds();
  if (view.Contains(bounds)) return;
  SetPosition({position_.x + ShiftIntoSpan(bounds.left, bounds.right, view.left, view.right),
               position_.y + ShiftIntoSpan(bounds.top, bounds.bottom, view.top, view.bottom)});
}
