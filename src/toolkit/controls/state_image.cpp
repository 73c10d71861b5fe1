#include "toolkit/controls/state_image.h"

#include "toolkit/images/image_cache.h"

namespace {

// Backgrounds fill the screen, so passing over one must not have it drawn again.
void ShowUnlessShown(const PictureSource& picture, CWidget* layer) {
  if (!picture.IsSet()) return;
  const SkBitmap* image = picture.file
                              ? GetImageCache().GetPackageImage(*picture.file, 0)
                              : GetImageCache().GetPackageImage(picture.package, picture.id);
  if (image != layer->GetImage() || !layer->GetImageAsBackground())
    picture.ShowAsBackgroundOn(layer);
}

}  // namespace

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
    ShowUnlessShown(pictures[Look::kDisabled], LowerLayer());
  } else if (IsHovered()) {
    ShowUnlessShown(pictures[Look::kHover], UpperLayer());
  } else {
    ShowUnlessShown(pictures[Look::kNormal], LowerLayer());
    ClearUpperLayer();
  }
}
