#include "toolkit/controls/value_label.h"

#include "toolkit/text/text_label.h"

namespace {

constexpr int kRightInset = 10;

}  // namespace

CValueLabel::CValueLabel(CWidget* parent, int width) : CStaticText(parent) {
  GetWidget()->SetWidth(width);
  GetWidget()->SetHasContent(false);
  GetWidget()->SetFocusable(true);
  GetLabel()->SetWordBreak(false);
  GetLabel()->SetRightInset(kRightInset);
  GetLabel()->GetWidget()->SetForegroundColor(kOpaqueWhite);
}

void CValueLabel::SetHighlighted(bool highlighted) {
  SetFocused(highlighted);
  UpdateVisualState();
}

void CValueLabel::ApplyAttributes(AttributeList attributes) {
  CStaticText::ApplyAttributes(attributes);
  CWidget* text = GetLabel()->GetWidget();
  text->SetAutoSizeHeight(true);
  if (const CWidget* parent = GetWidget()->GetParent()) text->SetWidth(parent->GetWidth());
}

void CValueLabel::Activate() {
  if (click_delegate_) click_delegate_();
}

CClickableValueLabel::CClickableValueLabel(CWidget* parent)
    : CValueLabel(parent, parent->GetWidth()) {
  SetClickDelegate([this] { FireActivate(); });
}

bool CClickableValueLabel::OnKey(KeyAction action) {
  return action != KeyAction::kTab && ActivateOnEnter(action);
}
