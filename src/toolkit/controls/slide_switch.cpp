/*
 * Shows a state as one of two background pictures for the current look, with a label centred on
 * each half. Clicks and keys end in FireToggle, which asks the owner and changes nothing here; on_
 * changes in SetData, and the picture follows at the next UpdateVisualState. The label texts are
 * set by ApplyAttributes or SetData, whichever gets there first.
 */
#include "toolkit/controls/slide_switch.h"

#include "toolkit/controls/label_style.h"
#include "toolkit/controls/picture_attributes.h"

namespace {

constexpr int kLabelSize = 14;

using enum AttributeId;
constexpr struct {
  Look look;
  PictureAttributes on;
  PictureAttributes off;
} kPictureAttributes[] = {
    {Look::kNormal,
     {kSwitchOnFile, kSwitchOnPackage, kSwitchOnId},
     {kSwitchOffFile, kSwitchOffPackage, kSwitchOffId}},
    {Look::kFocused,
     {kSwitchOnFileFocused, kSwitchOnPackageFocused, kSwitchOnIdFocused},
     {kSwitchOffFileFocused, kSwitchOffPackageFocused, kSwitchOffIdFocused}},
    {Look::kDisabled,
     {kSwitchOnFileDisabled, kSwitchOnPackageDisabled, kSwitchOnIdDisabled},
     {kSwitchOffFileDisabled, kSwitchOffPackageDisabled, kSwitchOffIdDisabled}},
    {Look::kHover,
     {kSwitchOnFileHover, kSwitchOnPackageHover, kSwitchOnIdHover},
     {kSwitchOffFileHover, kSwitchOffPackageHover, kSwitchOffIdHover}},
    {Look::kHoverFocused,
     {kSwitchOnFileHoverFocused, kSwitchOnPackageHoverFocused, kSwitchOnIdHoverFocused},
     {kSwitchOffFileHoverFocused, kSwitchOffPackageHoverFocused, kSwitchOffIdHoverFocused}},
};

void CentreAt(const CTextLabel& label, int x, int y) {
  CWidget* widget = label.GetWidget();
  widget->SetPosition({x - widget->GetWidth() / 2, y - widget->GetHeight() / 2});
}

}  // namespace

CSlideSwitch::CSlideSwitch(CWidget* parent)
    : CInteractiveControl(parent),
      picture_(Content()->CreateChild()),
      left_(CreateLabel(picture_, kLabelSize, kAccentColor)),
      right_(CreateLabel(picture_, kLabelSize, kAccentColor)) {
  for (CTextLabel* label : {left_, right_}) label->GetWidget()->SetAutoSize(true);
}

void CSlideSwitch::ApplyAttributes(AttributeList attributes) {
  CBaseControl::ApplyAttributes(attributes);
  for (const AttributeListEntry& attribute : attributes) {
    if (attribute.Id() == kSwitchLabels) labels_ = attribute.AsEnum<Labels>();
    ApplyPictureAttribute(attribute);
  }
  for (CTextLabel* label : {left_, right_})
    label->GetWidget()->SetVisible(labels_ != Labels::kNone);
  if (labels_ == Labels::kNone) return;
  // Has no effect on texts that SetData has already set, but still places the labels again.
  ShowLabels(u"On", u"Off");
  UpdateVisualState();
}

void CSlideSwitch::ApplyPictureAttribute(const AttributeListEntry& attribute) {
  // No look is skipped after a match, and the results are not needed: ShowPicture checks later
  // whether a look's pictures are complete.
  for (const auto& [look, on, off] : kPictureAttributes) {
    on.Apply(attribute, pictures_[look].on);
    off.Apply(attribute, pictures_[look].off);
  }
}

void CSlideSwitch::SetData(ValueData data) {
  CBaseControl::SetData(std::move(data));
  // Any first byte but 0 means on, and empty data keeps the state as it was.
  if (!GetData().empty()) on_ = GetData().front() != 0;
  if (labels_ != Labels::kNone && left_->GetText().empty()) ShowLabels(u"ON", u"OFF");
}

void CSlideSwitch::ShowLabels(std::u16string_view on, std::u16string_view off) {
  // Both callers have ruled out kNone, so what is left counts as kPwmDc.
  if (labels_ != Labels::kOnOff) {
    on = u"PWM";
    off = u"DC";
  }
  const bool first_time = left_->GetText().empty();
  // The string is copied before SetText replaces the label's text, since the view may point into
  // that very text.
  left_->SetText(std::u16string(first_time ? on : left_->GetText()));
  right_->SetText(std::u16string(first_time ? off : right_->GetText()));
  PlaceLabels();
}

void CSlideSwitch::PlaceLabels() {
  const int width = picture_->GetWidth();
  // The centres of the two halves: 50 and 150 for a width of 200.
  CentreAt(*left_, width / 4, picture_->GetHeight() / 2);
  CentreAt(*right_, 3 * width / 4, picture_->GetHeight() / 2);
}

void CSlideSwitch::Activate() { FireToggle(on_ ? 0 : 1); }

void CSlideSwitch::FireToggle(uint32_t state) {
  // The pointer is to this call's own parameter, so the owner has to read the state during the
  // event.
  if (GetWidget()->IsFocusable()) SendOwnerEvent(OwnerEvent::kActivated, &state);
}

void CSlideSwitch::UpdateVisualState() {
  // Being dimmed wins over focus and hover.
  const Look look = IsDimmed() ? Look::kDisabled : CurrentLook();
  // An incomplete focused look falls back to the normal pictures, while ShowPicture leaves the
  // shown picture in place for other incomplete looks. The labels take their colour from the
  // actual look in either case.
  ShowPicture(look == Look::kFocused && !pictures_[look].IsSet() ? Look::kNormal : look);
  for (CTextLabel* label : {left_, right_}) ShowTextColor(*label, Style().text[look]);
}

// A look other than the normal one needs both its pictures, and uses files only when both are.
void CSlideSwitch::ShowPicture(Look look) {
  const auto& [on, off] = pictures_[look];
  PictureSource picture = on_ ? on : off;
  if (look == Look::kNormal) {
    // A normal "on" without a file of its own borrows the one for "off".
    if (!picture.file) picture.file = off.file;
  } else if (!pictures_[look].IsSet()) {
    return;
  } else if (!on.file || !off.file) {
    picture.file.reset();
  }
  picture.ShowAsBackgroundOn(picture_);
}

void CSlideSwitch::OnClick(const PointerEvent& event) {
  const int middle = GetWidget()->GetWidth() / 2;
  // Only a click on the half that is not in force asks for a change: with a width of 100, x must
  // be above 50 when on and below 50 when off. Exactly 50 does nothing.
  if (IsActive() && (on_ ? event.x > middle : event.x < middle)) Activate();
}

void CSlideSwitch::OnPointerEnter(const PointerEvent& event) {
  if (BeginHover(event)) NotifyOwner(OwnerEvent::kButtonPointerEnter, 0);
}

void CSlideSwitch::OnPointerLeave(const PointerEvent& event) {
  if (EndHover(event)) NotifyOwner(OwnerEvent::kButtonNotice, 1);
}

void CSlideSwitch::OnWidthChanged() {
  CBaseControl::OnWidthChanged();
  picture_->SetWidth(Content()->GetWidth());
  // Comes after the picture is resized, because the labels are placed by the picture's size.
  PlaceLabels();
}

void CSlideSwitch::OnHeightChanged() {
  CBaseControl::OnHeightChanged();
  picture_->SetHeight(Content()->GetHeight());
  PlaceLabels();
}
