#include "toolkit/controls/static_text.h"

#include "toolkit/controls/label_style.h"
#include "toolkit/values/value_text.h"

CStaticText::CStaticText(CWidget* parent)
    : CInteractiveControl(parent), label_(CreateLabel(Content())) {
  label_->GetWidget()->SetAutoSizeHeight(true);
  label_->GetWidget()->SetWidth(kInitialLabelWidth);
}

void CStaticText::ApplyAttributes(AttributeList attributes) {
  CBaseControl::ApplyAttributes(attributes);
  for (const AttributeListEntry& attribute : attributes) {
    switch (attribute.Id()) {
      case AttributeId::kTextAlignA:
        label_->SetVAlign(attribute.AsEnum<Alignment>());
        break;
      case AttributeId::kTextAlignB:
        label_->SetHAlign(attribute.AsEnum<Alignment>());
        break;
      case AttributeId::kMinimumHeight:
        minimum_height_ = attribute.AsInt();
        break;
      default:
        break;
    }
  }

  CWidget* text = label_->GetWidget();
  ApplyFont(Style(), *label_);
  if (const Argb color = Style().background[Look::kNormal]) text->SetBackgroundColor(color);
  AdoptBackground();
  text->SetAutoSizeHeight(GetWidget()->GetAutoSizeHeight());
  text->SetAutoSizeWidth(GetWidget()->GetAutoSizeWidth());
  if (!text->GetAutoSizeHeight()) minimum_height_ = GetWidget()->GetHeight();
}

void CStaticText::SetData(ValueData data) {
  CBaseControl::SetData(std::move(data));
  if (!GetData().empty()) label_->SetText(FormatValueText(GetData(), GetValueKind()).value_or(u""));
  FitToText();
}

void CStaticText::FitToText() {
  CWidget* text = label_->GetWidget();
  const bool empty = label_->GetText().empty();
  if (text->GetAutoSizeHeight()) {
    const int height = std::max(text->GetHeight() + 2 * ContentInset().y, minimum_height_);
    GetWidget()->SetHeight(empty ? 0 : height);
  } else if (!empty && minimum_height_ != 0) {
    GetWidget()->SetHeight(minimum_height_);
  }
  if (text->GetAutoSizeWidth()) {
    GetWidget()->SetWidth(empty ? 0 : text->GetWidth() + 2 * ContentInset().x);
  }
}

CWidget* CStaticText::GetContentWidget() { return label_->GetWidget(); }

void CStaticText::UpdateVisualState() {
  ShowTextColor(*label_, Style().text[CurrentLook()]);
  ShowBackground(CurrentLook());
}

void CStaticText::OnClick(const PointerEvent&) {
  if (!IsActive()) return;
  UpdateVisualState();
  SendOwnerEvent(OwnerEvent::kTextClicked);
}
