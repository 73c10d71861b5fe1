#include "toolkit/controls/interactive_control.h"

#include <algorithm>

#include "toolkit/text/text_label.h"

void CInteractiveControl::SetState(ControlState state) {
  CBaseControl::SetState(state);
  if (state != ControlState::kHidden) UpdateVisualState();
}

void CInteractiveControl::OnFocusIn() {
  CBaseControl::OnFocusIn();
  UpdateVisualState();
}

void CInteractiveControl::OnFocusOut() {
  CBaseControl::OnFocusOut();
  UpdateVisualState();
}

bool CInteractiveControl::BeginHover(const PointerEvent& event) {
  if (!IsActive() || IsHovered()) return false;
  CBaseControl::OnPointerEnter(event);
  UpdateVisualState();
  return true;
}

bool CInteractiveControl::EndHover(const PointerEvent& event) {
  if (!IsActive()) return false;
  CBaseControl::OnPointerLeave(event);
  UpdateVisualState();
  return true;
}

bool CInteractiveControl::TrackHoverZone(const PointerEvent& event, const PixelRect& zone,
                                         bool& in_zone) {
  const bool inside = zone.Contains(event.x, event.y);
  if (!IsActive() || (IsHovered() && inside == in_zone)) return false;
  in_zone = inside;
  CBaseControl::OnPointerEnter(event);
  UpdateVisualState();
  return true;
}

bool CInteractiveControl::ActivateOnEnter(KeyAction action) {
  if (action != KeyAction::kEnter) return CBaseControl::OnKey(action);
  Activate();
  return true;
}

void CInteractiveControl::NotifyOwner(OwnerEvent event, uint32_t value) {
  if (CanNotifyOwner()) SendOwnerEvent(event, &value);
}

void CInteractiveControl::AdoptBackground() {
  Argb& normal = Style().background[Look::kNormal];
  if (normal == kNoColor) normal = GetWidget()->GetBackgroundColor();
}

void CInteractiveControl::ShowBackground(Look look) {
  const Argb color = Style().background[look];
  if (color == kNoColor && look != Look::kNormal) return;
  if (color != GetWidget()->GetBackgroundColor()) GetWidget()->SetBackgroundColor(color);
}

void CInteractiveControl::ResizeLabel(const CTextLabel& label, Axis axis) {
  int size = GetWidget()->GetSize(axis) - 2 * InsetAlong(axis);
  // Content that reached past a widget which fits itself to it would make it grow without end.
  if (GetWidget()->SizesItself(axis)) {
    size = std::min(size, GetWidget()->GetSize(axis) - Content()->GetPosition(axis));
  }
  Content()->SetSize(axis, size);
  if (!label.GetWidget()->SizesItself(axis)) label.GetWidget()->SetSize(axis, size);
}

void CInteractiveControl::FitToLabel(const CTextLabel& label, bool collapse_when_empty) {
  const bool collapse = collapse_when_empty && label.GetText().empty();
  for (const Axis axis : {Axis::kVertical, Axis::kHorizontal}) {
    if (!label.GetWidget()->SizesItself(axis)) continue;
    const int size = label.GetWidget()->GetSize(axis) + 2 * InsetAlong(axis);
    GetWidget()->SetSize(axis, collapse ? 0 : size);
  }
}

int CInteractiveControl::InsetAlong(Axis axis) const {
  return axis == Axis::kHorizontal ? ContentInset().x : ContentInset().y;
}
