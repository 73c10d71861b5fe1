#include "toolkit/layouts/fan_curve_layout.h"

#include <algorithm>

#include "platform/format.h"
#include "platform/protocols/fan_record.h"
#include "toolkit/core/draggable_control.h"
#include "toolkit/core/root_control.h"
#include "toolkit/core/screen_scale.h"
#include "toolkit/rendering/window_manager.h"
#include "toolkit/text/hint_popup.h"

namespace {

constexpr int kNeighbourGap = 5;  // degrees
constexpr int kTooltipDrop = 32;
constexpr int kTooltipWidth = 140;
constexpr int kTooltipHeight = 25;
constexpr PixelPoint kTooltipRoom{115, 57};  // between the pointer and the screen's far edges

// The curve's conversions truncate after adding a half, also below zero.
int Rounded(float value) {
  return static_cast<int>(value + 0.5f);  // NOLINT(bugprone-incorrect-roundings)
}
int TemperatureAt(int x) { return Rounded(x * 100.0f / ScaledX(kFanPlotWidth)); }
int XOfTemperature(int temperature) {
  return Rounded(temperature * ScaledX(kFanPlotWidth) / 100.0f);
}

int DutyAt(int y) {
  const int height = ScaledY(kFanPlotHeight);
  return Rounded((height - y) * 100.0f / height);
}

bool RunsInto(const CWidget& left, const CWidget& right) {
  return TemperatureAt(left.GetX() + left.GetWidth()) >= TemperatureAt(right.GetX());
}

void ShowPointTooltip(const CWidget& point) {
  CDraggableControl* control = DraggableOf(point);
  const CRootControl* root = GetRootControl();
  const CWidget* cursor = GetWindowManager().GetCursorWidget();
  if (!control || !control->DragTracker().IsActive() || !root || !cursor) return;
  if (cursor->GetAbsX() + kTooltipRoom.x >= root->GetScreenWidth() ||
      cursor->GetAbsY() + kTooltipRoom.y >= root->GetScreenHeight()) {
    return;
  }

  CWidget* tooltip = root->GetHint()->GetWidget();
  tooltip->SetPosition({cursor->GetAbsX(), cursor->GetAbsY() + kTooltipDrop});
  tooltip->SetSize(kTooltipWidth, kTooltipHeight);
  tooltip->SetVisible(true);
  tooltip->BringToFront();
  root->GetHint()->SetText(Format(u"Temperature: %d\u00B0C\nFan Power Duty: %d%%",
                                  TemperatureAt(point.GetX()), DutyAt(point.GetY())));
}

}  // namespace

void CFanCurveLayout::ChildAdded(CWidget& plot, CWidget& point) {
  point.SetVisible(false);
  if (points_.size() == kFanCurvePoints) return;
  points_.push_back(&point);
  point.SetPointerTarget(true);
  point.SetNoParentRelayout(true);
  point.SetId(0);
  if (CDraggableControl* control = DraggableOf(point)) control->SetDragToMove(true);
  point.AddListener(WIDGET_NOTIFY_X, [this, &plot] { OnPointMoved(plot, Axis::kHorizontal); });
  point.AddListener(WIDGET_NOTIFY_Y, [this, &plot] { OnPointMoved(plot, Axis::kVertical); });
}

void CFanCurveLayout::ChildRemoved(CWidget&, CWidget& point) {
  std::erase(points_, &point);
  point.SetNoParentRelayout(false);
  CDraggableControl* control = DraggableOf(point);
  if (control) control->SetDragToMove(false);
  point.SetPointerTarget(control && (control->GetDragToResize() || control->GetFlickScrolling()));
}

// A press brings a point to the front, so the last child is the one being dragged. Moving a point
// from here calls this again, which is why only what differs is ever set.
void CFanCurveLayout::OnPointMoved(CWidget& plot, Axis axis) {
  if (!dragging_enabled_) return;
  const CWidget* dragged = plot.GetLastChild();
  const size_t index = std::find(points_.begin(), points_.end(), dragged) - points_.begin();
  if (index < points_.size()) {
    axis == Axis::kHorizontal ? DragPointX(index) : DragPointY(plot, index);
  }
  if (CControl* editor = plot.GetAncestorDelegate()) editor->GetWidget()->QueueRedraw();
  ShowPointTooltip(*dragged);
}

void CFanCurveLayout::DragPointX(size_t index) {
  CWidget& point = *points_[index];
  // Between neighbours that leave it no room, the point would be sent back and forth for ever.
  if (!point.IsVisible() || settled_ == Placement{index, point.GetX()}) return;
  const auto limit = TemperatureLimitFor(index);
  if (limit && *limit != -1) Place(point, Axis::kHorizontal, XOfTemperature(*limit));
  settled_ = Placement{index, point.GetX()};
}

// The end points only bound the curve, so their neighbours may reach them.
std::optional<int> CFanCurveLayout::TemperatureLimitFor(size_t index) const {
  if (index == 0 || index + 1 >= points_.size()) return std::nullopt;
  const CWidget& before = *points_[index - 1];
  const CWidget& point = *points_[index];
  const CWidget& after = *points_[index + 1];

  if (index == 1) {
    if (point.GetX() < before.GetX()) return TemperatureAt(before.GetX());
  } else if (RunsInto(before, point)) {
    return TemperatureAt(before.GetX()) + kNeighbourGap;
  }
  if (index + 2 == kFanCurvePoints) {
    if (point.GetX() > after.GetX()) return TemperatureAt(after.GetX());
  } else if (RunsInto(point, after)) {
    return TemperatureAt(after.GetX()) - kNeighbourGap;
  }
  return std::nullopt;
}

void CFanCurveLayout::DragPointY(const CWidget& plot, size_t index) {
  CWidget& point = *points_[index];
  int y = std::max(std::min(point.GetY(), plot.GetHeight() - point.GetHeight()), 0);
  const CWidget& first = *points_.front();
  const CWidget& last = *points_.back();
  if (&point != &first && !first.IsVisible()) y = std::min(y, first.GetY());
  if (&point != &last && !last.IsVisible()) y = std::max(y, last.GetY());
  Place(point, Axis::kVertical, y);
  PushPoints(index, -1);
  PushPoints(index, 1);
}

// Cooler points may not lie above the dragged one, nor warmer ones below it.
void CFanCurveLayout::PushPoints(size_t index, int direction) {
  const int y = points_[index]->GetY();
  for (index += direction; index < points_.size(); index += direction) {
    CWidget& other = *points_[index];
    if (!other.IsVisible() || (other.GetY() - y) * direction <= 0) return;
    other.SetY(y);
  }
}
