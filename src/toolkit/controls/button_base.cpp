#include "toolkit/controls/button_base.h"

#include <algorithm>

#include "toolkit/controls/label_style.h"

namespace {

constexpr int kEdgeMargin = 2;
constexpr int kIconGap = 5;
constexpr Argb kMarkedAlpha = 0x14000000;
constexpr Argb kRgbMask = 0x00ffffff;

}  // namespace

CButtonBase::CButtonBase(CWidget* parent)
    : CInteractiveControl(parent),
      panel_(Content()->CreateChild()),
      icon_(Content()->CreateChild()),
      label_(CreateLabel(panel_)) {
  label_->GetWidget()->SetAutoSize(true);
  label_->GetWidget()->SetAutoSizeHeight(true);
  GetWidget()->SetFocusable(true);
}

void CButtonBase::ApplyAttributes(AttributeList attributes) {
  CBaseControl::ApplyAttributes(attributes);
  for (const AttributeListEntry& attribute : attributes) ApplyButtonAttribute(attribute);

  for (const Look look : {Look::kFocused, Look::kDisabled, Look::kHover, Look::kHoverFocused}) {
    if (Style().picture[look].IsSet()) Style().has_picture[look] = true;
  }
  ApplyFont(Style(), *label_);
  AdoptBackground();
  if (text_background_ == kNoColor) text_background_ = label_->GetWidget()->GetBackgroundColor();
  panel_alpha_ = panel_->GetAlpha();
  FinishAttributes();
}

void CButtonBase::ApplyButtonAttribute(const AttributeListEntry& attribute) {
  CWidget* text = label_->GetWidget();
  switch (attribute.Id()) {
    case AttributeId::kTextAlignA:
      return text->SetHAlign(attribute.AsEnum<Alignment>());
    case AttributeId::kTextAlignB:
      return text->SetVAlign(attribute.AsEnum<Alignment>());
    case AttributeId::kAutoSize:
      return text->SetAutoSize(attribute.AsFlag());
    case AttributeId::kLabelX:
      return text->SetX(attribute.AsInt());
    case AttributeId::kTextPanelAutoSize:
      return panel_->SetAutoSize(attribute.AsFlag());
    case AttributeId::kIconSize:
      return icon_->SetSize(attribute.AsInt(), attribute.AsInt());
    case AttributeId::kTextWidth:
      text_width_ = attribute.AsInt();
      return GetWidget()->SetWidth(text_width_);
    case AttributeId::kIconLayout:
      icon_layout_ = attribute.AsEnum<IconLayout>();
      return;
    case AttributeId::kTextBackgroundFocused:
      focused_text_background_ = attribute.AsColor();
      return;
    default:
      return ApplyOwnAttribute(attribute);
  }
}

void CButtonBase::OnWidthChanged() {
  CBaseControl::OnWidthChanged();
  panel_->SetWidth(Content()->GetWidth());
}

void CButtonBase::OnHeightChanged() {
  CBaseControl::OnHeightChanged();
  panel_->SetHeight(Content()->GetHeight());
}

void CButtonBase::RefreshMarkedFlag() {
  CBaseControl::RefreshMarkedFlag();
  UpdateVisualState();
}

bool CButtonBase::IsIconBeside() const {
  return icon_layout_ == IconLayout::kLeft || icon_layout_ == IconLayout::kRight;
}

bool CButtonBase::HasIcons() const {
  const auto& icons = Style().icon.values;
  return std::any_of(icons.begin(), icons.end(), [](const auto& icon) { return icon.IsSet(); });
}

void CButtonBase::ShowTextBesideIcon(std::u16string_view text) {
  CWidget* label = label_->GetWidget();
  const bool fit = panel_->GetAutoSize();
  const int room = fit ? text_width_ : GetWidget()->GetWidth() - icon_->GetWidth() - kIconGap;
  if (!fit) panel_->SetWidth(room);
  label->SetWidth(room);
  label_->SetText(text);
  if (!HasIcons()) return GetWidget()->SetWidth(label->GetWidth());

  if (fit)
    GetWidget()->SetWidth(icon_->GetWidth() + label->GetWidth() + kIconGap + 2 * kEdgeMargin);
  PlaceIconBesideText();
}

void CButtonBase::PlaceIconBesideText() {
  CWidget* label = label_->GetWidget();
  panel_->SetWidth(label->GetWidth());
  CWidget* left = icon_layout_ == IconLayout::kLeft ? icon_ : panel_;
  CWidget* right = left == icon_ ? panel_ : icon_;
  left->SetX(kEdgeMargin);
  right->SetX(left->GetWidth() + kIconGap);

  const int height = GetWidget()->GetHeight();
  // A label's spare room is above its text, so one that is too tall loses its top, not descenders.
  const int y = std::min(height / 2 - label->GetHeight() / 2, height - label->GetHeight());
  // A self-sizing panel closes around an aligned label, which would take the label back up.
  (panel_->GetAutoSize() ? panel_ : label)->SetY(y);
  if (icon_->GetHeight() < height) icon_->SetY(height / 2 - icon_->GetHeight() / 2);
}

void CButtonBase::ShowTextAlone(std::u16string_view text) {
  if (!panel_->GetAutoSize()) return label_->SetText(text);
  CWidget* label = label_->GetWidget();
  label->SetWidth(text_width_);
  label_->SetText(text);
  panel_->SetWidth(label->GetWidth());
  GetWidget()->SetWidth(label->GetWidth());
}

Look CButtonBase::WithMark(Look look) const {
  return look == Look::kNormal && IsMarked() ? Look::kFocused : look;
}

void CButtonBase::ShowFace(Look look) {
  const PictureSource& picture = Style().picture[look];
  if (look == Look::kNormal ? picture.IsSet() : Style().has_picture[look]) {
    picture.ShowAsBackgroundOn(panel_);
  } else if (IsOnlyMarked(look)) {
    GetWidget()->SetBackgroundColor((Style().background[look] & kRgbMask) | kMarkedAlpha);
  } else {
    if (look == Look::kNormal && panel_->GetImageAsBackground())
      panel_->SetImageAsBackground(false);
    ShowBackground(look);
  }
  ShowTextBackground(look);
}

void CButtonBase::ShowTextBackground(Look look) {
  const bool focused = look == Look::kFocused || look == Look::kHoverFocused;
  if (look == Look::kDisabled || (focused && focused_text_background_ == kNoColor)) return;
  const Argb color = focused ? focused_text_background_ : text_background_;
  CWidget* label = label_->GetWidget();
  if (color != label->GetBackgroundColor()) label->SetBackgroundColor(color);
}

void CButtonBase::ShowPanelAlpha(uint8_t alpha) {
  if (panel_->GetAlpha() != alpha) panel_->SetAlpha(alpha);
}
