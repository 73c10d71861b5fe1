#include "toolkit/controls/animated_image.h"

namespace {

constexpr uint32_t kTransitionMs = 400;

}  // namespace

CAnimatedImage::CAnimatedImage(CWidget* parent)
    : CLayeredControl(parent), transition_(*this, kTransitionMs, EaseLinear) {}

void CAnimatedImage::ApplyAttributes(AttributeList attributes) {
  CBaseControl::ApplyAttributes(attributes);
  GetWidget()->SetImageAsBackground(false);
  Style().picture[Look::kNormal].ShowAsBackgroundOn(NewPicture());
  Style().picture[Look::kNormal].ShowOn(OldPicture());
}

void CAnimatedImage::SetImageId(uint16_t id) {
  PictureSource& picture = Style().picture[Look::kNormal];
  picture.ShowOn(OldPicture());
  picture.id = id;
  picture.ShowAsBackgroundOn(NewPicture());
}

void CAnimatedImage::StartTransition() {
  if (transition_.IsRunning()) OnFinished(0);
  NewPicture()->SetImageAsBackground(true);
  OldPicture()->SetImageAsBackground(true);
  final_x_ = NewPicture()->GetX();
  final_width_ = NewPicture()->GetWidth();
  transition_.Start();
}

void CAnimatedImage::OnProgress(uint32_t, double fraction) {
  if (grow_) {
    OldPicture()->SetAlpha(0);
    NewPicture()->SetWidth(static_cast<int>(final_width_ * fraction));
  } else {
    OldPicture()->SetAlpha(kOpaqueAlpha - static_cast<int>(kOpaqueAlpha * fraction));
    NewPicture()->SetX(static_cast<int>(final_x_ + final_width_ * (1 - fraction)));
  }
}

void CAnimatedImage::OnFinished(uint32_t id) {
  OnProgress(id, 1);
  ClearUpperLayer();
}

void CAnimatedImage::UpdateVisualState() {
  if (GetState() == ControlState::kDisabled || IsHovered()) return;
  Style().picture[Look::kNormal].ShowAsBackgroundOn(NewPicture());
}

void CAnimatedImage::OnClick(const PointerEvent&) {
  if (IsActive() && GetCallbackUser()) SendOwnerEvent(OwnerEvent::kActivated);
}
