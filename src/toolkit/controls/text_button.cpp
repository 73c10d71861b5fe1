#include "toolkit/controls/text_button.h"

#include "toolkit/controls/label_style.h"
#include "toolkit/values/value_text.h"

namespace {

constexpr int kLabelPadding = 4;

}  // namespace

CTextButton::CTextButton(CWidget* parent) : CButtonBase(parent) {}

void CTextButton::ApplyOwnAttribute(const AttributeListEntry& attribute) {
  CWidget* label = GetLabel()->GetWidget();
  switch (attribute.Id()) {
    case AttributeId::kAutoSizeHeight:
      label->SetAutoSize(false);
      Panel()->SetAutoSizeHeight(true);
      break;
    case AttributeId::kLabelAutoHeight:
      label->SetAutoSize(false);
      label->SetAutoSizeHeight(true);
      break;
    case AttributeId::kFocusActivates:
      focus_activates_ = attribute.AsFlag();
      break;
    case AttributeId::kTextBackground:
      SetTextBackground(attribute.AsColor());
      break;
    case AttributeId::kActivateUnfocusable:
      activate_unfocusable_ = attribute.AsFlag();
      break;
    case AttributeId::kNotify:
      notify_ = attribute.AsFlag();
      break;
    default:
      break;
  }
}

void CTextButton::FinishAttributes() {
  CWidget* label = GetLabel()->GetWidget();
  label->SetSize(GetWidget()->GetWidth() - label->GetX(), GetWidget()->GetHeight());
}

void CTextButton::SetData(ValueData data) {
  CBaseControl::SetData(std::move(data));
  if (GetData().empty()) return;
  const auto text = FormatValueText(GetData(), GetValueKind());
  if (!text) return;
  if (IsIconBeside()) return ShowTextBesideIcon(*text);
  if (GetIconLayout() == IconLayout::kAbove) return ShowTextBelowIcon(*text);
  ShowTextAlone(*text);
  if (!Panel()->GetAutoSize()) GrowToLabel();
}

void CTextButton::SetTextFitted(std::u16string_view text) {
  if (!IsIconBeside()) return ShowTextAlone(text);
  if (Panel()->GetAutoSize()) ShowTextBesideIcon(text);
}

void CTextButton::ShowTextBelowIcon(std::u16string_view text) {
  CWidget* label = GetLabel()->GetWidget();
  label->SetWidth(TextWidth());
  GetLabel()->SetText(text);
  if (!HasIcons()) return;

  GetWidget()->SetSize(TextWidth(), Icon()->GetHeight() + label->GetHeight());
  Icon()->SetPosition({TextWidth() / 2 - Icon()->GetWidth() / 2, 0});
  Panel()->SetPosition({0, Icon()->GetHeight()});
  Panel()->SetSize(TextWidth(), label->GetHeight());
  label->SetPosition({TextWidth() / 2 - label->GetWidth() / 2, 0});
}

void CTextButton::GrowToLabel() {
  const int needed = GetLabel()->GetWidget()->GetHeight();
  if (!GetWidget()->GetAutoSizeHeight() || GetWidget()->GetHeight() >= needed) return;
  Panel()->SetHeight(needed + kLabelPadding);
  GetWidget()->SetHeight(needed + kLabelPadding);
}

void CTextButton::SetHoverImage(const EFI_GUID& guid, uint16_t id) {
  SetHoverImageRef(guid, id);
  Style().has_picture[Look::kHover] = true;
}

void CTextButton::SetFocusImage(const EFI_GUID& guid, uint16_t id) {
  SetFocusImageRef(guid, id);
  Style().has_picture[Look::kFocused] = true;
}

void CTextButton::Activate() {
  const KeepAlive alive(GetWidget());
  FireClick();
  UpdateVisualState();
}

void CTextButton::FireClick() {
  SendNotice();
  if (GetCallbackUser() && (GetWidget()->IsFocusable() || activate_unfocusable_)) {
    SendOwnerEvent(OwnerEvent::kActivated);
  }
}

void CTextButton::SendNotice() {
  if (notify_) NotifyOwner(OwnerEvent::kButtonNotice, 1);
}

void CTextButton::UpdateVisualState() {
  CBaseControl::UpdateVisualState();
  const Look look = IsDimmed() ? Look::kDisabled : WithMark(CurrentLook());
  ShowFace(look);
  if (!IsOnlyMarked(look)) ShowPanelAlpha(SavedPanelAlpha());
  ShowTextColor(*GetLabel(), IsOnlyMarked(look) ? Style().marked_text : Style().text[look]);
  if (IsIconBeside() || GetIconLayout() == IconLayout::kAbove) {
    Style().icon[look].ShowAsBackgroundOn(Icon());
  }
}

void CTextButton::OnClick(const PointerEvent&) {
  if (IsActive() && !focus_activates_) Activate();
}

void CTextButton::OnPointerEnter(const PointerEvent& event) {
  if (!BeginHover(event)) return;
  CControl::OnPointerEnter(event);
  if (notify_) NotifyOwner(OwnerEvent::kButtonPointerEnter, 0);
}

void CTextButton::OnPointerLeave(const PointerEvent& event) {
  if (!EndHover(event)) return;
  CControl::OnPointerLeave(event);
  SendNotice();
}

void CTextButton::OnFocusIn() {
  CBaseControl::OnFocusIn();
  if (!focus_activates_) {
    NotifyOwner(OwnerEvent::kButtonFocusIn, 1);
  } else if (IsActive()) {
    Activate();
  }
  UpdateVisualState();
}

void CTextButton::OnFocusOut() {
  CBaseControl::OnFocusOut();
  SetHovered(false);
  SendNotice();
  NotifyOwner(OwnerEvent::kButtonFocusOut, 0);
  UpdateVisualState();
}
