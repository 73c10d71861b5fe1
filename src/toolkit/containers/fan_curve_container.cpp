/*
 * Draws a fan's curve and lets the user reshape it by dragging points. Two copies of the manual
 * curve exist: the positions of the point widgets are the live one, and record_ holds the saved
 * one. SaveCurve copies the live state into the record, and RestoreCurve puts the saved points
 * back. ApplyAttributes loads the record but does not move the points, so placing them takes a
 * separate call.
 */
#include "toolkit/containers/fan_curve_container.h"

#include "toolkit/controls/fan_curve_line.h"
#include "toolkit/layouts/fan_curve_layout.h"
#include "toolkit/rendering/window_manager.h"

namespace {

constexpr float kLineWidth = 2;
constexpr Argb kSavedCurveColor = 0xffcccccc;
constexpr Argb kLiveCurveColor = 0xffff0000;

// The first point of a manual curve only bounds the second, and is not drawn.
FanCurve FromSecondPoint(FanCurve curve) {
  // Collapses the first segment to no length and keeps the number of points: x values that begin
  // 0, 40, 90 become 40, 40, 90.
  curve.x[0] = curve.x[1];
  curve.y[0] = curve.y[1];
  return curve;
}

void HideTooltip() {
  CWidget* tooltip = GetWindowManager().GetTooltipWidget();
  if (!tooltip) return;
  tooltip->SetVisible(false);
  tooltip->SetPosition({0, 0});
  tooltip->SetSize(0, 0);
  tooltip->SendToBack();
}

}  // namespace

CFanCurveContainer::CFanCurveContainer(CWidget* parent)
    : CBaseControl(parent),
      plot_(Content()->CreateChild()),
      layout_(plot_->SetLayout(std::make_unique<CFanCurveLayout>())) {}

void CFanCurveContainer::SetFanCurveMode(FanProfile profile) {
  profile_ = profile;
  const bool manual = profile == FanProfile::kManual;
  const auto& points = layout_->Points();
  for (CWidget* point : points) {
    // The end points stay hidden even in the manual profile, so with five points the inner three
    // show.
    point->SetVisible(manual && point != points.front() && point != points.back());
  }
  layout_->SetDraggingEnabled(manual);
  GetWidget()->QueueRedraw();
}

void CFanCurveContainer::SetFanOff(bool off) {
  fan_off_ = off;
  GetWidget()->QueueRedraw();
}

FanCurve CFanCurveContainer::GetPointPositions() const {
  FanCurve curve{};
  for (size_t i = 0; i < layout_->Points().size(); ++i) {
    curve.x[i] = layout_->Points()[i]->GetX();
    curve.y[i] = layout_->Points()[i]->GetY();
  }
  return curve;
}

void CFanCurveContainer::SetPointPositions(const FanCurve& curve) {
  for (size_t i = 0; i < layout_->Points().size(); ++i) {
    layout_->Points()[i]->SetPosition({curve.x[i], curve.y[i]});
  }
}

void CFanCurveContainer::SaveCurve() {
  record_.manual = GetPointPositions();
  record_.fan_off = fan_off_;
  record_.control_mode = control_mode_;
  if (profile_ == FanProfile::kManual) modified_ = false;
}

void CFanCurveContainer::RestoreCurve() {
  if (profile_ != FanProfile::kManual) return;
  SetPointPositions(record_.manual);
  // Clears the modified flag. It also stores the present fan-off state and control mode, which are
  // therefore not put back.
  SaveCurve();
}

void CFanCurveContainer::ApplyAttributes(AttributeList attributes) {
  CBaseControl::ApplyAttributes(attributes);
  for (const AttributeListEntry& attribute : attributes) {
    if (attribute.Id() == AttributeId::kPlotOffsetX) plot_offset_.x = attribute.AsInt();
    if (attribute.Id() == AttributeId::kPlotOffsetY) plot_offset_.y = attribute.AsInt();
    if (attribute.Id() == AttributeId::kCurveRecord && attribute.AsRecord<FanRecord>()) {
      record_ = *attribute.AsRecord<FanRecord>();
      fan_id_ = record_.fan_id;
      control_mode_ = record_.control_mode;
      fan_off_ = record_.fan_off != 0;
    }
  }
}

void CFanCurveContainer::Paint(SkCanvas& canvas) {
  CBaseControl::Paint(canvas);
  // Saved before the curve is looked up, so that this same frame already draws it; the exchange
  // makes one request save once.
  if (std::exchange(snapshot_requested_, false)) SaveCurve();
  const FanCurve* curve = record_.CurveOf(profile_);
  if (!curve || layout_->Points().empty()) return;

  const auto [x, y] = plot_offset_;
  const FanCurveLine line{{x, y, GetWidget()->GetWidth() - x, Content()->GetHeight() - y},
                          kLineWidth};
  if (profile_ != FanProfile::kManual) return line.Draw(canvas, *curve, kAccentColor);
  // The live curve is drawn second and covers the saved one where the two agree.
  line.Draw(canvas, FromSecondPoint(*curve), kSavedCurveColor, fan_off_);
  line.Draw(canvas, FromSecondPoint(GetPointPositions()), kLiveCurveColor, fan_off_);
}

void CFanCurveContainer::OnPointerUp(const PointerEvent&) {
  GetWidget()->QueueRedraw();
  HideTooltip();
  // Set before the event, so that the owner's handler already finds IsModified true.
  modified_ = true;
  if (GetCallbackUser()) SendOwnerEvent(OwnerEvent::kActivated);
}

void CFanCurveContainer::OnWidthChanged() {
  CBaseControl::OnWidthChanged();
  plot_->SetWidth(Content()->GetWidth());
}

void CFanCurveContainer::OnHeightChanged() {
  CBaseControl::OnHeightChanged();
  plot_->SetHeight(Content()->GetHeight());
}
