/*
 * Moves the focus among sibling widgets and remembers where it was. A container's own widget holds
 * the child that last announced the focus as its user data, and the neighbour searches start from
 * there. That memory is filled by kFocusIn, which climbs from container to container, with
 * gFocusTrailWidget naming the widget that sent it last.
 */
#include "toolkit/containers/container.h"

#include "toolkit/input/event_loop.h"
#include "toolkit/layouts/layout_manager.h"

std::optional<Direction> CContainer::DirectionOf(KeyAction action) {
  if (action == KeyAction::kLeft || action == KeyAction::kUp) return Direction::kBackward;
  if (action == KeyAction::kRight || action == KeyAction::kDown) return Direction::kForward;
  return std::nullopt;
}

bool CContainer::Focus(CWidget* widget) {
  if (widget) GetEventLoop().SetFocus(widget);
  return widget != nullptr;
}

void CContainer::RecordFocusTrail() {
  // The owner of an inner container may have moved the focus out of this one by now.
  if (GetWidget()->IsAncestorOf(gFocusTrailWidget)) GetWidget()->SetUserData(gFocusTrailWidget);
  // Set before the message goes up, as the next container out reads it to learn which child the
  // focus is in.
  gFocusTrailWidget = GetWidget();
  PassUp(WidgetMessage::kFocusIn);
}

void CContainer::RecordFocusTrailAndMark() {
  RecordFocusTrail();
  GetWidget()->UpdateMarkedWidget();
}

CWidget* CContainer::FindNeighbour(Direction direction) const {
  const CWidget* current = GetWidget()->GetUserData();
  // Until a focus has been recorded there is no starting point, so neither search finds anything.
  if (!current) return nullptr;
  return direction == Direction::kForward ? CWidget::FindNextFocusable(current->GetNextSibling())
                                          : CWidget::FindPrevFocusable(current->GetPrevSibling());
}

CWidget* CContainer::FindWrappedNeighbour(Direction direction) const {
  const CWidget* current = GetWidget()->GetUserData();
  const CWidget* row = current ? current->GetParent() : nullptr;
  if (!row) return nullptr;
  return direction == Direction::kForward ? CWidget::FindNextFocusable(row->GetFirstChild())
                                          : CWidget::FindPrevFocusable(row->GetLastChild());
}

bool CContainer::FocusNeighbour(Direction direction, bool wrap) {
  // Wrapping is tried after the plain search has failed, since Focus returns false for null.
  return Focus(FindNeighbour(direction)) || (wrap && Focus(FindWrappedNeighbour(direction)));
}

void CContainer::RestoreItemOrder() {
  CWidget* parent = GetWidget()->GetParent();
  if (parent && parent->GetLayout()) parent->GetLayout()->ApplyItemOrder(*parent);
  PassUp(WidgetMessage::kRestoreItemOrder);
}
