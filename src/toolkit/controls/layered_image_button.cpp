#include "toolkit/controls/layered_image_button.h"

namespace {

// The looks whose picture ids hold the toggle's four pictures.
constexpr Look kOff = Look::kNormal;
constexpr Look kOn = Look::kHover;
constexpr Look kOffLit = Look::kFocused;
constexpr Look kOnLit = Look::kHoverFocused;

}  // namespace

void CLayeredImageButton::Activate() {
  const KeepAlive alive(GetWidget());
  FireActivate();
  UpdateVisualState();
}

void CLayeredImageButton::OnClick(const PointerEvent&) {
  if (IsActive()) Activate();
}

void CLayeredImageButton::UpdateVisualState() {
  const Look look = IsDimmed() ? Look::kDisabled : CurrentLook();
  const bool hovered = look == Look::kHover || look == Look::kHoverFocused;
  if (hovered && !Style().has_picture[Look::kHover]) return;

  ClearUpperLayer();
  if (hovered) {
    ShowLayer(LowerLayer(), on_ ? kOnLit : kOffLit);
  } else if (look == Look::kFocused) {
    ShowLayer(LowerLayer(), on_ ? kOn : kOffLit);
    if (on_) ShowLayer(UpperLayer(), kOffLit);
  } else {
    ShowLayer(LowerLayer(), on_ ? kOn : kOff);
  }
}

void CLayeredImageButton::ShowLayer(CWidget* layer, Look id_of) {
  const auto& pictures = Style().picture;
  PictureSource{.package = pictures[Look::kNormal].package, .id = pictures[id_of].id}
      .ShowAsBackgroundOn(layer);
}
