#include "toolkit/controls/value_dial.h"

#include "SkCanvas.h"
#include "toolkit/controls/picture_attributes.h"
#include "toolkit/text/text_label.h"
#include "toolkit/values/value_text.h"

namespace {

constexpr int kFullScale = 900;
constexpr int kFullTurn = 360;
constexpr int kQuarterTurn = 90;
constexpr int kPivot = 100;
constexpr float kLabelPosition = 0.57f;  // of the content's width and height
constexpr float kTickRadius = 0.8f;      // of the dial's
constexpr int kNumberSize = 10;
constexpr int kNumberDrop = 20;

struct Tick {
  int step;  // degrees
  int width;
  int length;
  Argb color;
};
constexpr Tick kMajorTick{30, 3, 8, 0xffd06515};
constexpr Tick kMinorTick{6, 2, 5, kDefaultTextColor};

// The face, then the needles, as in pictures_.
constexpr PictureAttributes kPictureAttributes[] = {
    {AttributeId::kDialFaceFile, AttributeId::kDialFacePackage, AttributeId::kDialFaceId},
    {AttributeId::kDialNeedleFile, AttributeId::kDialNeedlePackage, AttributeId::kDialNeedleId},
    {AttributeId::kDialSecondNeedleFile, AttributeId::kDialSecondNeedlePackage,
     AttributeId::kDialSecondNeedleId}};

}  // namespace

CValueDial::CValueDial(CWidget* parent)
    : CBaseControl(parent),
      needles_{Content()->CreateChild(), Content()->CreateChild()},
      label_(CreateControl<CTextLabel>(Content())) {
  for (CWidget* needle : needles_) {
    needle->SetPivotX(kPivot);
    needle->SetPivotY(kPivot);
  }
  label_->SetHAlign(Alignment::kCenter);
  label_->GetWidget()->SetAutoSize(true);
  label_->GetWidget()->SetForegroundColor(kDefaultTextColor);
  label_->SetText(u"0");
}

void CValueDial::ApplyAttributes(AttributeList attributes) {
  CBaseControl::ApplyAttributes(attributes);
  CWidget* const widgets[] = {GetWidget(), needles_[0], needles_[1]};
  int end_angle = start_angle_ + sweep_;
  for (const AttributeListEntry& attribute : attributes) {
    if (attribute.Id() == AttributeId::kDialStartAngle) start_angle_ = attribute.AsInt();
    if (attribute.Id() == AttributeId::kDialEndAngle) end_angle = attribute.AsInt();
    for (size_t i = 0; i < std::size(widgets); ++i) {
      if (kPictureAttributes[i].Apply(attribute, pictures_[i])) {
        pictures_[i].ShowAsBackgroundOn(widgets[i]);
      }
    }
  }
  sweep_ = end_angle - start_angle_;
}

void CValueDial::SetValueRecord(ValueRecord record) {
  CBaseControl::SetValueRecord(std::move(record));
  TakeDisplayBase();
}

void CValueDial::SetValueKind(ValueType kind) {
  CBaseControl::SetValueKind(kind);
  TakeDisplayBase();
}

void CValueDial::TakeDisplayBase() {
  const auto* range = std::get_if<NumberRange>(&GetValueRecord());
  if (range && IsSignedType(GetValueKind())) base_ = range->base;
}

void CValueDial::SetData(ValueData data) {
  CBaseControl::SetData(std::move(data));
  const auto value = ReadValue<uint16_t>(GetData());
  const double turned = static_cast<double>(sweep_) * value / kFullScale;
  for (CWidget* needle : needles_) {
    needle->SetRotation(static_cast<int>(turned + start_angle_ + kQuarterTurn));
  }
  label_->SetText(FormatValueText(MakeValue(value), GetValueKind(), base_).value_or(u""));
}

void CValueDial::Paint(SkCanvas& canvas) {
  for (int angle = 0; angle <= sweep_; angle += kMinorTick.step) {
    SkMatrix turn;
    turn.setRotate(kQuarterTurn + start_angle_ + angle, GetWidget()->GetWidth() / 2,
                   GetWidget()->GetHeight() / 2);
    const SkAutoCanvasRestore restore(&canvas, true);
    canvas.concat(turn);
    PaintTick(canvas, angle);
  }
}

// Draws at twelve o'clock; `angle` counts from the start of the scale.
void CValueDial::PaintTick(SkCanvas& canvas, int angle) const {
  const bool major = angle % kMajorTick.step == 0;
  const Tick& tick = major ? kMajorTick : kMinorTick;
  const int width = GetWidget()->GetWidth();
  const float top = GetWidget()->GetHeight() * (1 - kTickRadius) / 2;
  SkPaint paint;
  paint.setAntiAlias(true);
  paint.setColor(tick.color);
  paint.setStrokeWidth(tick.width);
  canvas.drawLine(width / 2, top, width / 2, top + tick.length, paint);

  // The last tick of a full circle lies on the first, which has no number.
  if (!major || angle == 0 || (angle == kFullTurn && sweep_ == kFullTurn)) return;
  const std::u16string number = Int64ToDecimalText(int64_t{kFullScale} * angle / sweep_);
  const int left = (width - static_cast<int>(number.size()) * kNumberSize / 2) / 2;
  paint.setColor(kDefaultTextColor);
  TextFont{.size = kNumberSize}.Draw(canvas, number, left, top + tick.length + kNumberDrop, paint);
}

void CValueDial::OnWidthChanged() {
  CBaseControl::OnWidthChanged();
  FollowContent(Axis::kHorizontal);
}

void CValueDial::OnHeightChanged() {
  CBaseControl::OnHeightChanged();
  FollowContent(Axis::kVertical);
}

void CValueDial::FollowContent(Axis axis) {
  const int size = Content()->GetSize(axis);
  for (CWidget* needle : needles_) needle->SetSize(axis, size);
  label_->GetWidget()->SetPosition(axis, static_cast<int>(size * kLabelPosition));
}
