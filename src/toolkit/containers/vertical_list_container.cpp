#include "toolkit/containers/vertical_list_container.h"

#include <algorithm>

#include "toolkit/core/navigation.h"
#include "toolkit/core/screen_scale.h"
#include "toolkit/layouts/stack_layout.h"

CVerticalListContainer::CVerticalListContainer(CWidget* parent)
    : CScrollingContainer(parent, DragAxes::kY),
      layout_(Strip()->SetLayout(std::make_unique<CStackLayout>(Axis::kVertical))) {
  SetClassTag(kClassTag);
  Strip()->SetAutoSizeHeight(true);
}

void CVerticalListContainer::ApplyAttributes(AttributeList attributes) {
  CScrollingContainer::ApplyAttributes(attributes);
  layout_->SetStartOffset(ScaledX(Style().layout.start_offset));
  layout_->SetItemSpacing(ScaledX(Style().layout.item_spacing));
  Strip()->Arrange();
}

bool CVerticalListContainer::OnKey(KeyAction action) {
  switch (action) {
    case KeyAction::kUp:
      // A move upward is reported as not handled, so the ancestors see the key too.
      return !MoveFocus(Direction::kBackward);
    case KeyAction::kDown:
      MoveFocus(Direction::kForward);
      return true;
    case KeyAction::kPageUp:
      PageUp();
      return true;
    case KeyAction::kPageDown:
      PageDown();
      return true;
    case KeyAction::kHome:
      Focus(RevealEnd(Direction::kBackward));
      return true;
    case KeyAction::kEnd:
      Focus(RevealEnd(Direction::kForward));
      return true;
    case KeyAction::kRevealEnd:
      if (const WeakWidget last = RevealEnd(Direction::kForward)) {
        last->OnFocusIn();
        if (last) last->OnFocusOut();
      }
      return true;
    default:
      return false;
  }
}

// False when there is no neighbour; the end of the list is shown then.
bool CVerticalListContainer::MoveFocus(Direction direction) {
  if (!GetWidget()->GetUserData()) return false;
  CWidget* neighbour = FindNeighbour(direction);
  if (!neighbour) {
    Focus(RevealEnd(direction));
    return false;
  }
  Reveal(neighbour, Axis::kVertical, EdgeAhead(direction), ScaledY(Style().layout.item_spacing));
  return Focus(neighbour);
}

// Scrolls to that end of the list and returns the focusable widget nearest to it.
CWidget* CVerticalListContainer::RevealEnd(Direction direction) {
  const bool last = direction == Direction::kForward;
  CWidget* item = last ? Strip()->GetLastChild() : Strip()->GetFirstChild();
  while (item && !item->IsVisible()) item = last ? item->GetPrevSibling() : item->GetNextSibling();
  if (!item) return nullptr;

  // At the top the strip comes back to where it rests when the list is first shown: the gap kept
  // before an item would leave it a little below that.
  if (GetViewport()->GetHeight() < Strip()->GetHeight()) {
    const CWidget* shown = last ? item : Strip();
    const int gap = last ? ScaledX(Style().layout.item_spacing) : 0;
    ScrollChildIntoView(Strip(), shown, GetViewport(), gap, Axis::kVertical, EdgeAhead(direction));
  }
  return last ? CWidget::FindPrevFocusable(item) : CWidget::FindNextFocusable(item);
}

// In both directions, an item that the edge cuts through stays in view.
void CVerticalListContainer::PageUp() {
  const PixelRect view = GetWidget()->GetBounds();
  int step = view.Height();
  for (const CWidget* item : Strip()->Children()) {
    const PixelRect bounds = item->GetBounds();
    if (!item->IsVisible() || bounds.bottom <= view.top) continue;
    if (bounds.top < view.top) step -= bounds.bottom - view.top;
    break;
  }
  step = std::min(step, -Strip()->GetY());
  if (step > 0) ScrollPageBy(step);
}

void CVerticalListContainer::PageDown() {
  const PixelRect view = GetWidget()->GetBounds();
  int step = view.Height();
  for (const CWidget* item : Strip()->Children()) {
    const PixelRect bounds = item->GetBounds();
    if (!item->IsVisible() || bounds.bottom <= view.bottom) continue;
    if (bounds.top <= view.bottom) step = bounds.top - view.top;
    break;
  }
  step = std::min(step, Strip()->GetHeight() + Strip()->GetY() - view.Height());
  if (step > 0) ScrollPageBy(-step);
}

// Then focuses the first widget that starts inside the view.
void CVerticalListContainer::ScrollPageBy(int distance) {
  const PixelRect view = GetWidget()->GetBounds();
  if (Strip()->GetHeight() < view.Height()) return;
  StopScrolling();
  Strip()->SetY(Strip()->GetY() + distance);
  for (CWidget* item : Strip()->Children()) {
    CWidget* widget = CWidget::FindNextFocusable(item);
    if (widget && widget->GetAbsY() > view.top && widget->GetAbsY() < view.bottom) {
      Focus(widget);
      return;
    }
  }
}

void CVerticalListContainer::RevealFocusTrail() {
  // Once the focus has been announced all the way up, the trail leads here through the item.
  const CWidget* widget =
      Strip()->IsAncestorOf(gFocusTrailWidget) ? gFocusTrailWidget : GetWidget()->GetUserData();
  if (!Strip()->IsAncestorOf(widget)) return;
  const int gap = ScaledY(Style().layout.item_spacing);
  if (SticksOut(widget, Axis::kVertical, ScrollEdge::kTrailing)) {
    return ScrollChildIntoViewY(Strip(), widget, GetViewport(), gap, ScrollEdge::kTrailing);
  }
  const auto [target, leading_gap] = LeadingTarget(widget, gap);
  if (SticksOut(target, Axis::kVertical, ScrollEdge::kLeading)) {
    ScrollChildIntoViewY(Strip(), target, GetViewport(), leading_gap, ScrollEdge::kLeading);
  }
}

void CVerticalListContainer::OnNotify(WidgetMessage message) {
  switch (message) {
    case WidgetMessage::kRestoreItemOrder:
      RestoreItemOrder();
      return GetWidget()->QueueRedraw();
    case WidgetMessage::kNavUp:
    case WidgetMessage::kNavDown:
    case WidgetMessage::kNavPageUp:
    case WidgetMessage::kNavPageDown:
    case WidgetMessage::kNavHome:
    case WidgetMessage::kNavEnd:
      OnKey(NavigationKeyFor(message));
      return;
    case WidgetMessage::kRevealFocus:
      return RevealFocusTrail();
    case WidgetMessage::kFocusIn:
      return RecordFocusTrailAndMark();
    case WidgetMessage::kFocusOut:
      return;
    default:
      return PassUp(message);
  }
}
