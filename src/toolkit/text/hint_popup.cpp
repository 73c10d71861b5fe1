#include "toolkit/text/hint_popup.h"

#include "toolkit/core/screen_scale.h"
#include "toolkit/text/text_label.h"

namespace {

constexpr int kInitialSize = 100;
constexpr int kInitialTextWidth = 300;
constexpr int kTextSize = 12;
constexpr int kPadding = 3;

}  // namespace

CHintPopup::CHintPopup(CWidget* parent)
    : CControl(parent), label_(CreateControl<CTextLabel>(GetWidget())) {
  CWidget& box = *GetWidget();
  box.SetVisible(false);
  box.SetSize(kInitialSize, kInitialSize);
  box.SetBackgroundColor(kOpaqueWhite);

  label_->SetTextSize(ScaledY(kTextSize));
  label_->GetWidget()->SetForegroundColor(kOpaqueBlack);
  label_->GetWidget()->SetAutoSizeHeight(true);
  label_->GetWidget()->SetWidth(kInitialTextWidth);
  PlaceLabel();
  box.SetAutoSizeHeight(true);
}

void CHintPopup::SetText(std::u16string_view text) {
  label_->SetText(text);
  const CWidget& label = *label_->GetWidget();
  GetWidget()->SetSize(label.GetWidth() + 2 * kPadding, label.GetHeight() + 2 * kPadding);
}

void CHintPopup::OnWidthChanged() {
  label_->GetWidget()->SetWidth(GetWidget()->GetWidth() - 2 * kPadding);
}

void CHintPopup::PlaceLabel() { label_->GetWidget()->SetPosition({kPadding, kPadding}); }
