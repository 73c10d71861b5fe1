#include "toolkit/controls/image_button.h"

#include "platform/uefi/console.h"
#include "toolkit/controls/label_style.h"
#include "toolkit/controls/row_zones.h"
#include "toolkit/values/value_text.h"

namespace {

constexpr int kBadgeSize = 10;
constexpr uint8_t kMarkedPanelAlpha = 100;

}  // namespace

CImageButton::CImageButton(CWidget* parent)
    : CButtonBase(parent), badge_(Content()->CreateChild()) {}

void CImageButton::ApplyOwnAttribute(const AttributeListEntry& attribute) {
  switch (attribute.Id()) {
    case AttributeId::kAutoSizeHeight:
      GetLabel()->GetWidget()->SetAutoSizeHeight(attribute.AsFlag());
      break;
    case AttributeId::kBadgeId:
      badge_id_ = attribute.AsImageId();
      break;
    case AttributeId::kBadgeIdHover:
      hover_badge_id_ = attribute.AsImageId();
      badge_->SetSize(kBadgeSize, kBadgeSize);
      break;
    default:
      break;
  }
}

void CImageButton::FinishAttributes() {
  GetLabel()->GetWidget()->SetSize(GetWidget()->GetWidth(), GetWidget()->GetHeight());
}

void CImageButton::SetData(ValueData data) {
  CBaseControl::SetData(std::move(data));
  const auto text = GetData().empty() ? std::nullopt : FormatValueText(GetData(), GetValueKind());
  if (!text) return;
  if (!IsIconBeside()) {
    ShowTextAlone(*text);
  } else if (Panel()->GetAutoSize()) {
    ShowTextBesideIcon(*text);
  }
  badge_->SetPosition({Content()->GetWidth() - badge_->GetWidth() - kRowIconMargin,
                       Content()->GetHeight() / 2 - badge_->GetHeight() / 2});
}

void CImageButton::Activate() {
  const KeepAlive alive(GetWidget());
  Report(Action::kMain);
  UpdateVisualState();
}

void CImageButton::Report(Action action) {
  NotifyOwner(OwnerEvent::kActivated, static_cast<uint32_t>(action));
}

void CImageButton::UpdateVisualState() {
  const Look look = WithMark(CurrentLook());
  const bool hovered = look == Look::kHover || look == Look::kHoverFocused;
  ShowFace(look);
  ShowPanelAlpha(IsOnlyMarked(look) ? kMarkedPanelAlpha : SavedPanelAlpha());
  ShowTextColor(*GetLabel(), Style().text[look]);
  if (IsIconBeside()) Style().icon[hovered ? Look::kHover : look].ShowAsBackgroundOn(Icon());
  ShowBadge(hovered && badge_id_ != 0 && hover_badge_id_ != 0);
}

void CImageButton::ShowBadge(bool shown) {
  if (badge_->IsVisible() != shown) badge_->SetVisible(shown);
  if (!shown) return;
  const PictureSource picture{.package = Style().picture[Look::kHover].package,
                              .id = over_badge_ ? hover_badge_id_ : badge_id_};
  picture.ShowAsBackgroundOn(badge_);
}

bool CImageButton::IsOnRightEnd(const PointerEvent& event) const {
  return RowClickZone(Content()->GetWidth(), Content()->GetHeight()).Contains(event.x, event.y);
}

void CImageButton::OnClick(const PointerEvent& event) {
  if (IsActive() && IsOnRightEnd(event)) Report(Action::kSecondary);
}

void CImageButton::OnMiddleButtonDown(const PointerEvent& event) {
  if (!IsActive()) return;
  if (!IsOnRightEnd(event)) return Activate();
  UpdateVisualState();
}

void CImageButton::OnPointerEnter(const PointerEvent& event) {
  const PixelRect zone = RowHoverZone(Content()->GetWidth(), Content()->GetHeight());
  if (TrackHoverZone(event, zone, over_badge_)) CControl::OnPointerEnter(event);
}

void CImageButton::OnPointerLeave(const PointerEvent& event) {
  over_badge_ = false;
  if (EndHover(event)) CControl::OnPointerLeave(event);
}

bool CImageButton::OnKey(KeyAction action) {
  if (action == KeyAction::kEnter) return true;
  const uint16_t scan_code = GetKeyScanCode();
  if (scan_code != SCAN_F4 && scan_code != SCAN_DELETE) return CBaseControl::OnKey(action);
  if (scan_code == SCAN_F4) {
    Activate();
  } else {
    Report(Action::kSecondary);
  }
  return true;
}

void CImageButton::OnFocusOut() {
  over_badge_ = false;
  CButtonBase::OnFocusOut();
}
