#include "toolkit/controls/level_bar.h"

namespace {

constexpr int kBorder = 1;
constexpr int kInitialWidth = 2;
constexpr uint32_t kPercent = 100;
constexpr Argb kBarColor = 0xfff08040;

}  // namespace

CLevelBar::CLevelBar(CWidget* parent) : CBaseControl(parent), bar_(Content()->CreateChild()) {
  bar_->SetPosition({kBorder, kBorder});
  bar_->SetWidth(kInitialWidth);
  GetWidget()->SetBackgroundColor(kOpaqueWhite);
}

void CLevelBar::SetLevel(uint32_t value, uint32_t maximum) {
  if (maximum == 0) maximum = kPercent;
  const auto percent = static_cast<uint32_t>(uint64_t{value} * kPercent / maximum);
  const uint32_t room = std::max(GetWidget()->GetWidth() - 2 * kBorder, 0);
  bar_->SetWidth(static_cast<int>(room * percent / kPercent));
  bar_->SetBackgroundColor(kBarColor);
}

void CLevelBar::ApplyAttributes(AttributeList attributes) {
  CBaseControl::ApplyAttributes(attributes);
  if (const Argb color = Style().background[Look::kNormal]) bar_->SetBackgroundColor(color);
}

void CLevelBar::SetData(ValueData data) {
  CBaseControl::SetData(std::move(data));
  if (!GetData().empty()) SetLevel(ReadValue<uint32_t>(GetData()), kPercent);
}

void CLevelBar::OnWidthChanged() {
  CBaseControl::OnWidthChanged();
  bar_->SetWidth(Content()->GetWidth() - kBorder);
}

void CLevelBar::OnHeightChanged() {
  CBaseControl::OnHeightChanged();
  bar_->SetHeight(Content()->GetHeight() - 2 * kBorder);
}
