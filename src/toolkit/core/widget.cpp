// The widget's place in the tree, its listeners and the search for the focus.
#include "toolkit/core/widget.h"

#include <algorithm>

#include "toolkit/core/control.h"
#include "toolkit/layouts/layout_manager.h"
#include "toolkit/rendering/surface.h"
#include "toolkit/timing/deferred_call.h"

CWidget* gFocusTrailWidget = nullptr;

namespace {

size_t live_widgets = 0;

using Link = CWidget* (CWidget::*)() const;

CWidget* FindFocusable(CWidget* start, Link sibling, Link child) {
  for (CWidget* widget = start; widget; widget = (widget->*sibling)()) {
    if (!widget->IsVisible()) continue;
    if (widget->GetDelegate() && widget->IsFocusable() && widget->IsEnabled()) return widget;
    if (CWidget* found = FindFocusable(widget->GetUserData(), sibling, child)) return found;
    if (CWidget* found = FindFocusable((widget->*child)(), sibling, child)) return found;
  }
  return nullptr;
}

void ChangeMark(CWidget* widget, bool marked) {
  if (!widget) return;
  widget->SetMarked(marked);
  if (CControl* delegate = widget->GetDelegate()) delegate->RefreshMarkedFlag();
}

}  // namespace

WeakWidget::WeakWidget(CWidget* widget) {
  if (!widget) return;
  if (!widget->weak_link_) {
    widget->weak_link_ = new Link;
    widget->weak_link_->widget = widget;
  }
  link_ = widget->weak_link_;
}

KeepAlive::KeepAlive(CWidget* widget) {
  size_t depth = 0;
  for (const CWidget* link = widget; link; link = link->GetParent()) ++depth;
  chain_.reserve(depth);
  for (; widget; widget = widget->GetParent()) chain_.emplace_back(widget);
}

size_t CountLiveWidgets() { return live_widgets; }

CWidget::CWidget() { ++live_widgets; }

CWidget::~CWidget() {
  --live_widgets;
  delegate_.reset();
  layout_.reset();
  while (CWidget* child = first_child_) {
    Unlink(child);
    child->parent_ = nullptr;
    child->Release();
  }
  CutWeakLinks();
}

Ref<CWidget> CWidget::CreateRoot() { return new CWidget; }

CWidget* CWidget::CreateChild() {
  CWidget* child = AppendChild(new CWidget);
  child->foreground_ = foreground_;
  return child;
}

bool CWidget::IsAncestorOf(const CWidget* widget) const {
  while (widget && widget->parent_ != this) widget = widget->parent_;
  return widget != nullptr;
}

CWidget* CWidget::AppendChild(CWidget* child) {
  child->AddRef();
  LinkBefore(child, nullptr);
  child->parent_ = this;
  const bool takes_child_anchor = !child->anchor_ && !child->ignore_child_anchor_;
  child->SetAnchor(takes_child_anchor ? child_anchor_.get() : nullptr);
  return child;
}

void CWidget::NotifyLayoutChildAdded(CWidget* child) {
  if (!layout_) return;
  layout_->ChildAdded(*this, *child);
  OnLayoutChanged();
}

void CWidget::RemoveChild(CWidget* child) {
  if (!child || child->parent_ != this) return;
  child->Invalidate();
  ClearSnapshots();
  Unlink(child);
  child->parent_ = nullptr;
  child->CutWeakLinks();
  child->ReleaseSurfaces();
  if (layout_) {
    layout_->ChildRemoved(*this, *child);
    AutoSizeAndRelayout(true);
  }
  child->Release();
}

void CWidget::CutWeakLinks() {
  if (weak_link_) weak_link_->widget = nullptr;
  weak_link_ = nullptr;
  if (gFocusTrailWidget == this) gFocusTrailWidget = nullptr;
  for (CWidget* child : Children()) child->CutWeakLinks();
}

void CWidget::LinkBefore(CWidget* child, CWidget* successor) {
  CWidget*& link_back = successor ? successor->previous_ : last_child_;
  child->previous_ = link_back;
  child->next_ = successor;
  (link_back ? link_back->next_ : first_child_) = child;
  link_back = child;
}

void CWidget::Unlink(CWidget* child) {
  (child->previous_ ? child->previous_->next_ : first_child_) = child->next_;
  (child->next_ ? child->next_->previous_ : last_child_) = child->previous_;
  child->previous_ = child->next_ = nullptr;
}

void CWidget::MoveChildBefore(CWidget* child, CWidget* successor) {
  if (child->parent_ != this || child == successor || child->next_ == successor) return;
  Unlink(child);
  LinkBefore(child, successor);
  if (!child->visible_) return;
  child->Invalidate();
  ClearSnapshots();
}

void CWidget::BringChildToFront(CWidget* child) { MoveChildBefore(child, nullptr); }

void CWidget::SendChildToBack(CWidget* child) { MoveChildBefore(child, first_child_); }

void CWidget::BringToFront() {
  if (!parent_) return;
  parent_->BringChildToFront(this);
  NotifyListeners(WIDGET_NOTIFY_FRONT);
}

void CWidget::SendToBack() {
  if (parent_) parent_->SendChildToBack(this);
}

void CWidget::ReorderChildren(std::span<CWidget* const> order) {
  CWidget* successor = nullptr;
  for (auto child = order.rbegin(); child != order.rend(); ++child) {
    if ((*child)->parent_ != this) continue;
    MoveChildBefore(*child, successor);
    successor = *child;
  }
}

CWidget* CWidget::FindById(int id) {
  if (id_ == id) return this;
  for (CWidget* child : Children()) {
    if (CWidget* found = child->FindById(id)) return found;
  }
  return nullptr;
}

CControl* CWidget::GetAncestorDelegate() const {
  for (const CWidget* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
    if (ancestor->delegate_) return ancestor->delegate_.get();
  }
  return nullptr;
}

void CWidget::AdoptLayout(std::unique_ptr<ILayoutManager> layout) {
  if (!layout) return;
  layout_ = std::move(layout);
  Arrange();
}

CDeferredCall* CWidget::AddListener(uint32_t mask, std::function<void()> run) {
  listeners_.push_back({new CDeferredCall(this, std::move(run)), mask});
  return listeners_.back().call.get();
}

void CWidget::RemoveListener(CDeferredCall* listener) {
  const auto entry =
      std::find_if(listeners_.begin(), listeners_.end(),
                   [&](const ListenerEntry& it) { return it.call.get() == listener; });
  if (entry == listeners_.end()) return;
  listener->Cancel();
  listeners_.erase(entry);
}

void CWidget::NotifyListeners(uint32_t notification) {
  for (const ListenerEntry& listener : listeners_) {
    if (listener.mask & notification) listener.call->Schedule();
  }
}

CWidget* CWidget::ChildAtPoint(int x, int y, bool pointer_mode) {
  if (!visible_ || (pointer_mode && passes_pointer_through_)) return nullptr;
  const bool inside = ContainsPoint(x, y);
  if (inside || !clip_children_) {
    for (CWidget* child = last_child_; child; child = child->previous_) {
      CWidget* hit = child->ChildAtPoint(x, y, pointer_mode);
      if (hit && (!pointer_mode || hit->pointer_target_)) return hit;
    }
  }
  return inside ? this : nullptr;
}

CWidget* CWidget::FindNextFocusable(CWidget* start) {
  return FindFocusable(start, &CWidget::GetNextSibling, &CWidget::GetFirstChild);
}

CWidget* CWidget::FindPrevFocusable(CWidget* start) {
  return FindFocusable(start, &CWidget::GetPrevSibling, &CWidget::GetLastChild);
}

CWidget* CWidget::GetFocusTrailEnd() const {
  CWidget* end = GetUserData();
  while (end && end->IsAncestorOf(end->GetUserData())) end = end->GetUserData();
  return end;
}

void CWidget::UpdateMarkedWidget() {
  if (!tracks_marked_) return;
  ChangeMark(marked_widget_.get(), false);
  marked_widget_ = GetFocusTrailEnd();
  ChangeMark(marked_widget_.get(), true);
}
