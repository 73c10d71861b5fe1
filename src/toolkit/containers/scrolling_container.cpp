#include "toolkit/containers/scrolling_container.h"

#include <tuple>

#include "toolkit/containers/scroll_view.h"
#include "toolkit/core/screen_scale.h"
#include "toolkit/input/event_loop.h"

CScrollingContainer::CScrollingContainer(CWidget* parent, DragAxes axes)
    : CContainer(parent),
      scroll_view_(CreateControl<CScrollView>(Content(), axes)),
      strip_(scroll_view_->GetWidget()->CreateChild()) {
  scroll_view_->SetContent(strip_);
}

void CScrollingContainer::OnWidthChanged() {
  CContainer::OnWidthChanged();
  FitToViewport(Axis::kHorizontal);
}

void CScrollingContainer::OnHeightChanged() {
  CContainer::OnHeightChanged();
  FitToViewport(Axis::kVertical);
}

void CScrollingContainer::FitToViewport(Axis axis) {
  const int size = GetViewport()->GetSize(axis);
  if (!strip_->SizesItself(axis)) strip_->SetSize(axis, size);
  scroll_view_->GetWidget()->SetSize(axis, size);
}

bool CScrollingContainer::SticksOut(const CWidget* widget, Axis axis, ScrollEdge edge) const {
  return edge == ScrollEdge::kLeading ? widget->GetAbsStart(axis) < GetViewport()->GetAbsStart(axis)
                                      : widget->GetAbsEnd(axis) > GetViewport()->GetAbsEnd(axis);
}

void CScrollingContainer::Reveal(const CWidget* widget, Axis axis, ScrollEdge edge, int gap) {
  if (!strip_->IsAncestorOf(widget)) return;
  if (edge == ScrollEdge::kLeading) std::tie(widget, gap) = LeadingTarget(widget, gap);
  if (SticksOut(widget, axis, edge))
    ScrollChildIntoView(strip_, widget, GetViewport(), gap, axis, edge);
}

std::pair<const CWidget*, int> CScrollingContainer::LeadingTarget(const CWidget* widget,
                                                                  int gap) const {
  const CWidget* item = widget;
  while (item->GetParent() != strip_) item = item->GetParent();
  for (const CWidget* before = item->GetPrevSibling(); before; before = before->GetPrevSibling()) {
    if (before->IsVisible()) return {widget, gap};
  }
  return {strip_, 0};
}

bool CScrollingContainer::FocusFirstEntry(Axis axis) {
  if (!Focus(GetEventLoop().FocusListQuery(FocusQuery::kFirstEnabled))) return false;
  Reveal(strip_->GetFirstChild(), axis, ScrollEdge::kLeading, ScaledX(Style().layout.item_spacing));
  return true;
}

bool CScrollingContainer::FocusLastEntry(Axis axis) {
  const WeakWidget last = GetEventLoop().FocusListQuery(FocusQuery::kLastEnabled);
  if (!Focus(last.get())) return false;
  Reveal(last.get(), axis, ScrollEdge::kTrailing, ScaledX(Style().layout.item_spacing));
  return true;
}
