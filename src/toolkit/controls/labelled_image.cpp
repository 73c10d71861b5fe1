#include "toolkit/controls/labelled_image.h"

#include "toolkit/controls/label_style.h"
#include "toolkit/core/screen_scale.h"

namespace {

constexpr int kDefaultTextSize = 9;
constexpr int kLabelWidth = 50;
constexpr int kRightEdge = 3;  // of the pictures, which centring leaves out

}  // namespace

CLabelledImage::CLabelledImage(CWidget* parent)
    : CStateImage(parent), label_(CreateLabel(LowerLayer(), kDefaultTextSize, kOpaqueWhite)) {
  label_->SetHAlign(Alignment::kCenter);
  label_->GetWidget()->SetAutoSize(true);
  label_->GetWidget()->SetWidth(kLabelWidth);
}

void CLabelledImage::ApplyAttributes(AttributeList attributes) {
  CStateImage::ApplyAttributes(attributes);
  for (const AttributeListEntry& attribute : attributes) {
    if (attribute.Id() == AttributeId::kPictureLabelX) label_position_.x = attribute.AsInt();
    if (attribute.Id() == AttributeId::kPictureLabelY) label_position_.y = attribute.AsInt();
    if (attribute.Id() == AttributeId::kTextColor) ShowTextColor(*label_, attribute.AsColor());
  }
  if (const Argb color = Style().background[Look::kNormal]) {
    label_->GetWidget()->SetBackgroundColor(color);
  }
  if (Style().font_size != 0) label_->SetTextSize(ScaledY(Style().font_size));
}

void CLabelledImage::SetData(ValueData data) {
  CBaseControl::SetData(std::move(data));
  const std::u16string text = ReadTextValue(GetData());
  if (text.empty()) return;
  label_->SetText(text);

  CWidget* label = label_->GetWidget();
  const PixelPoint centred{(Content()->GetWidth() - kRightEdge) / 2 - label->GetWidth() / 2,
                           Content()->GetHeight() / 2 - label->GetHeight() / 2};
  label->SetPosition(label_position_ == kCentred ? centred : label_position_);
}
