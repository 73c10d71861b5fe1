#include "toolkit/controls/state_image.h"

void CStateImage::ApplyAttributes(AttributeList attributes) {
  CBaseControl::ApplyAttributes(attributes);
  for (const Look look : {Look::kDisabled, Look::kHover}) {
    if (Style().picture[look].IsSet()) Style().has_picture[look] = true;
  }
  if (!Style().has_picture[Look::kHover]) UpperLayer()->SetAlpha(0);
  if (const Argb color = Style().background[Look::kNormal]) LowerLayer()->SetBackgroundColor(color);
}

void CStateImage::UpdateVisualState() {
  const auto& pictures = Style().picture;
  if (GetState() == ControlState::kDisabled) {
    pictures[Look::kDisabled].ShowAsBackgroundOn(LowerLayer());
  } else if (IsHovered()) {
    pictures[Look::kHover].ShowAsBackgroundOn(UpperLayer());
  } else {
    pictures[Look::kNormal].ShowAsBackgroundOn(LowerLayer());
    ClearUpperLayer();
  }
}

void CStateImage::OnClick(const PointerEvent& event) {
  if (!HasCallback()) return CLayeredControl::OnClick(event);
  if (IsActive() && GetCallbackUser()) SendOwnerEvent(OwnerEvent::kActivated);
}
