/*
 * Drags the five points of a fan curve and checks the positions, the hint, the drawn lines and the
 * saved record. The fixture gives the editor a record with a silent and a manual curve, adds the
 * point buttons and then restores the manual one. Hold and DragTo take plot coordinates and add
 * the plot offset of 10 themselves. Smaller y values lie higher on the plot.
 */
#include "tests/toolkit/controls/control_fixture.h"
#include "toolkit/containers/fan_curve_container.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/core/root_control.h"
#include "toolkit/text/hint_popup.h"

namespace {

using enum AttributeId;
constexpr FanCurve kSaved{{10, 101, 247, 350, 450}, {240, 200, 123, 80, 20}};

class FanCurveEditor : public ControlTest {
 protected:
  FanCurveEditor() {
    const FanRecord record{.silent = {{0, 100, 200, 300, 400}, {50, 50, 50, 50, 50}},
                           .manual = kSaved};
    editor_ = Add<CFanCurveContainer>({{kWidth, 516},
                                       {kHeight, 267},
                                       {kCurveRecord, &record},
                                       {kPlotOffsetX, 10},
                                       {kPlotOffsetY, 10}});
    // The buttons must exist before RestoreCurve below, which puts them at the curve's positions.
    for (auto& point : points_) {
      point = Add<CTextButton>({{kWidth, 21}, {kHeight, 21}, {kPictureId, 1}, {kFocusable, false}},
                               editor_->GetContentWidget());
    }
    editor_->SetFanCurveMode(FanProfile::kManual);
    editor_->RestoreCurve();
  }

  void Hold(size_t index, PixelPoint to) {
    // Grips the 21 pixel button at its centre, so the point ends up under the pointer.
    MoveTo(In(points_[index], 10, 10));
    PressButton();
    MoveTo(In(editor_, to.x + 10, to.y + 10));
  }

  FanCurve DragTo(size_t index, PixelPoint to) {
    Hold(index, to);
    ReleaseButton();
    return editor_->GetPointPositions();
  }

  CFanCurveContainer* editor_;
  std::array<CTextButton*, 5> points_;
};

// Inner neighbours keep 23 apart in x: point 2 stops at 101 + 23 = 124 and at 350 - 23 = 327. The
// plot limits x to 10..450 and y to 20..240. Going right, y must not grow, so raising point 1 to
// 50 lifts points 2 and 3 with it, and lowering point 3 to 150 takes point 2 down.
TEST_F(FanCurveEditor, KeepsADraggedPointBetweenItsNeighbours) {
  const struct {
    size_t index;
    PixelPoint to;
    FanCurve result;
  } cases[] = {
      {2, {102, 123}, {{10, 101, 124, 350, 450}, {240, 200, 123, 80, 20}}},
      {2, {400, 123}, {{10, 101, 327, 350, 450}, {240, 200, 123, 80, 20}}},
      {1, {-30, 300}, {{10, 10, 247, 350, 450}, {240, 240, 123, 80, 20}}},
      {3, {490, -30}, {{10, 101, 247, 450, 450}, {240, 200, 123, 20, 20}}},
      {1, {101, 50}, {{10, 101, 247, 350, 450}, {240, 50, 50, 50, 20}}},
      {3, {350, 150}, {{10, 101, 247, 350, 450}, {240, 200, 150, 150, 20}}},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(DragTo(each.index, each.to), each.result) << each.to.x << "," << each.to.y;
    EXPECT_TRUE(editor_->IsModified());
    editor_->RestoreCurve();
    Settle();
    EXPECT_EQ(editor_->GetPointPositions(), kSaved);
    EXPECT_FALSE(editor_->IsModified());
  }
  EXPECT_EQ(TakeValues(OwnerEvent::kActivated).size(), std::size(cases));
}

// Neighbours at 200 and 220 would ask for at least 223 and at most 197. The left limit wins, even
// though 223 lies beyond the right neighbour.
TEST_F(FanCurveEditor, SettlesAPointThatHasNoRoom) {
  editor_->SetPointPositions({{10, 200, 210, 220, 450}, {240, 200, 123, 80, 20}});
  EXPECT_EQ(DragTo(2, {205, 123}).x[2], 223);
}

TEST_F(FanCurveEditor, ShowsTheValuesWhileAPointIsHeld) {
  Hold(2, {247, 123});
  const CHintPopup* hint = GetRootControl()->GetHint();
  EXPECT_EQ(hint->GetLabel()->GetText(), u"Temperature: 50\u00B0C\nFan Power Duty: 50%");
  EXPECT_EQ(hint->GetWidget()->GetPosition(), (PixelPoint{kOrigin + 257, kOrigin + 133 + 32}));
  ReleaseButton();
  EXPECT_FALSE(hint->GetWidget()->IsVisible());
}

TEST_F(FanCurveEditor, DrawsTheLiveSavedAndPresetCurves) {
  DragTo(1, {101, 150});
  // Both pixels are at plot x 40, between points 0 and 1, where the line runs at the height of
  // point 1: 150 for the live curve and 200 for the saved one, plus the offset of 10.
  EXPECT_EQ(PixelIn(editor_, 50, 160), 0xFFFF0000);
  EXPECT_EQ(PixelIn(editor_, 50, 210), 0xFFCCCCCC);
  editor_->SetFanOff(true);
  EXPECT_EQ(PixelIn(editor_, 50, 257), 0xFFFF0000);
  editor_->SaveCurve();
  EXPECT_EQ(editor_->Record().manual.y[1], 150);
  EXPECT_EQ(editor_->Record().fan_off, 1);

  editor_->SetFanCurveMode(FanProfile::kSilent);
  EXPECT_EQ(PixelIn(editor_, 480, 60), kAccentColor);
  EXPECT_FALSE(points_[2]->GetWidget()->IsVisible());
}

}  // namespace
