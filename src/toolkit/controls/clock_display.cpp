#include "toolkit/controls/clock_display.h"

#include <algorithm>

#include "platform/day_of_week.h"
#include "platform/uefi/services.h"
#include "toolkit/controls/label_style.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/core/screen_scale.h"
#include "toolkit/values/value_text.h"

namespace {

constexpr int kDateTextSize = 12;
constexpr int kDateWidth = 70;
constexpr int kDateHeight = 15;
constexpr int kDateDrop = 4;
constexpr int kTimeTextSize = 32;
constexpr int kTimeWidth = 82;
constexpr int kTimeHeight = 36;
constexpr int kTimeRise = 2;
constexpr int kButtonSize = 18;

// Stands in for the date until the first tick.
constexpr std::u16string_view kSampleDate = u"20130101";
constexpr std::u16string_view kWeekdays[] = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                             u"Thursday", u"Friday", u"Saturday"};

// The clock is read ten times a second, and nearly always says the same.
void ShowIfChanged(CTextLabel& label, std::u16string_view text) {
  if (label.GetText() != text) label.SetText(text);
}

// `middle_y` is on the screen already; the rest is in design units.
void Place(const CTextLabel& label, int x, int middle_y, int width, int height) {
  label.GetWidget()->SetSize(ScaledX(width), ScaledY(height));
  label.GetWidget()->SetPosition({ScaledX(x), middle_y - ScaledY(height) / 2});
}

}  // namespace

CClockDisplay::CClockDisplay(CWidget* parent)
    : CInteractiveControl(parent),
      date_(CreateLabel(Content(), kDateTextSize, kOpaqueWhite)),
      time_(CreateLabel(Content(), kTimeTextSize, kOpaqueWhite)),
      weekday_(CreateLabel(Content(), kDateTextSize, kOpaqueWhite)),
      button_(CreateControl<CTextButton>(Content())) {
  GetWidget()->SetFocusable(true);
  for (CTextLabel* label : {date_, time_, weekday_}) KeepOnOneLine(*label);
  // The date's room follows the horizontal scale. On a screen taller than the design, a size that
  // followed the vertical one would run the date into the time.
  for (CTextLabel* label : {date_, weekday_}) {
    label->SetTextSize(std::min(ScaledX(kDateTextSize), ScaledY(kDateTextSize)));
  }

  button_->GetWidget()->SetSize(ScaledX(kButtonSize), ScaledY(kButtonSize));
  button_->GetWidget()->SetX(ScaledX(kDateWidth + kTimeWidth));
  button_->SetCallbackUser(this);
  button_->SetCallback([this](void*, OwnerEvent event, void*) {
    if (event != OwnerEvent::kButtonPointerEnter && event != OwnerEvent::kButtonNotice) Activate();
  });
  timer_.Start(GetWidget(), 1, [this] { OnTick(); });
}

void CClockDisplay::ApplyAttributes(AttributeList attributes) {
  CBaseControl::ApplyAttributes(attributes);
  for (const AttributeListEntry& attribute : attributes) ShowIconNamedBy(attribute.Id());
  for (CTextLabel* label : {date_, time_, weekday_}) label->SetFontId(Style().font);
  PlaceLabels();
  OnTick();
  date_->SetText(kSampleDate);
}

void CClockDisplay::ShowIconNamedBy(AttributeId id) {
  const auto show = [&](AttributeId package, AttributeId picture, Look look) {
    if (id == package || id == picture) Style().icon[look].ShowAsBackgroundOn(button_->GetWidget());
  };
  show(AttributeId::kIconPackage, AttributeId::kIconId, Look::kNormal);
  show(AttributeId::kIconPackageFocused, AttributeId::kIconIdFocused, Look::kFocused);
  show(AttributeId::kIconPackageDisabled, AttributeId::kIconIdDisabled, Look::kDisabled);
}

void CClockDisplay::PlaceLabels() {
  const int height = GetWidget()->GetHeight();
  Place(*date_, 0, height / 4 + ScaledY(kDateDrop), kDateWidth, kDateHeight);
  Place(*time_, kDateWidth, height / 2 - ScaledY(kTimeRise), kTimeWidth, kTimeHeight);
  Place(*weekday_, 0, height / 4 + height / 2, kDateWidth, kDateHeight);
}

void CClockDisplay::OnTick() {
  EFI_TIME now{};
  if (EFI_ERROR(gRT->GetTime(&now, nullptr))) return;
  const ValueData value = MakeValue(now);
  ShowIfChanged(*date_, *FormatValueText(value, ValueType::kDate));
  ShowIfChanged(*time_, FormatTimeValue(value, ValueType::kTimeHm));
  ShowIfChanged(*weekday_, kWeekdays[GetDayOfWeek(now)]);
}

void CClockDisplay::SetState(ControlState state) {
  CInteractiveControl::SetState(state);
  button_->SetState(state);
}

CWidget* CClockDisplay::GetContentWidget() { return date_->GetWidget(); }

void CClockDisplay::UpdateVisualState() {
  const Look idle = IsFocused() ? Look::kFocused : Look::kNormal;
  const Argb color = Style().text[IsHovered() ? Look::kHover : idle];
  for (CTextLabel* label : {date_, time_, weekday_}) ShowTextColor(*label, color);
}

void CClockDisplay::OnClick(const PointerEvent&) {
  if (IsActive()) Activate();
}

void CClockDisplay::OnPointerEnter(const PointerEvent& event) {
  if (BeginHover(event)) CControl::OnPointerEnter(event);
}

void CClockDisplay::OnPointerLeave(const PointerEvent& event) {
  if (EndHover(event)) CControl::OnPointerLeave(event);
}
