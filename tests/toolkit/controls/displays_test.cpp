#include "tests/toolkit/controls/control_fixture.h"
#include "toolkit/controls/animated_image.h"
#include "toolkit/controls/busy_spinner.h"
#include "toolkit/controls/clock_display.h"
#include "toolkit/controls/curve_chart.h"
#include "toolkit/controls/labelled_image.h"
#include "toolkit/controls/level_bar.h"
#include "toolkit/controls/shape_element.h"
#include "toolkit/controls/static_text.h"
#include "toolkit/controls/value_dial.h"
#include "toolkit/core/screen_scale.h"

namespace {

using enum AttributeId;
using enum OwnerEvent;
using Displays = ControlTest;

TEST_F(Displays, AStaticTextTakesTheHeightOfItsLines) {
  auto* text = Add<CStaticText>(
      {{kWidth, 200}, {kFontSize, 14}, {kAutoSizeHeight, true}, {kMinimumHeight, 40}});
  const std::pair<std::u16string, int> cases[] = {
      {u"one", 40}, {u"a\nb\nc", 58}, {u"", 0}, {u"x", 40}};
  for (const auto& [value, height] : cases) {
    Bind(text, {}, ValueType::kText, MakeTextValue(value));
    EXPECT_EQ(text->GetWidget()->GetHeight(), height);
  }
  text->SetData({});
  EXPECT_EQ(text->GetLabel()->GetText(), u"x");
  Click(In(text, 5, 5));
  EXPECT_THAT(TakeEvents(), ElementsAre(kTextClicked));
}

TEST_F(Displays, ALevelBarFillsInProportion) {
  auto* bar = Add<CLevelBar>({{kWidth, 202}, {kHeight, 10}});
  const auto expect_filled_to = [&](int x) {
    EXPECT_EQ(PixelIn(bar, x, 5), 0xFFF08040);
    EXPECT_EQ(PixelIn(bar, x + 1, 5), kOpaqueWhite);
  };
  bar->SetData(MakeValue(50));
  expect_filled_to(100);
  bar->SetLevel(1 << 28, 1 << 30);
  expect_filled_to(50);
}

TEST_F(Displays, AnImageShowsItsHoverPictureOnlyUnderThePointer) {
  auto* image =
      Add<CLabelledImage>({{kWidth, 50}, {kHeight, 28}, {kPictureId, 1}, {kPictureIdHover, 2}});
  image->SetData(MakeTextValue(u"16"));
  const PixelRect label = image->GetLabel()->GetWidget()->GetBounds();
  EXPECT_NEAR((label.left + label.right) / 2, image->GetWidget()->GetAbsX() + 23, 1);
  MoveTo(In(image, 20, 20));
  EXPECT_EQ(PixelIn(image, 2, 2), ColorOfPicture(2));
  MoveTo(kElsewhere);
  EXPECT_EQ(PixelIn(image, 2, 2), ColorOfPicture(1));
}

TEST_F(Displays, AnInterruptedTransitionStillEndsInPlace) {
  for (const bool grow : {false, true}) {
    auto* image = Add<CAnimatedImage>(
        {{kY, grow ? 300 : 100}, {kWidth, 100}, {kHeight, 20}, {kPictureId, 1}});
    image->SetGrowMode(grow);
    for (const uint16_t id : {2, 3}) {
      image->SetImageId(id);
      image->StartTransition();
      Settle(200ms);
      EXPECT_NE(PixelIn(image, grow ? 95 : 5, 5), ColorOfPicture(id));
    }
    Settle(300ms);
    EXPECT_EQ(PixelIn(image, 0, 5), ColorOfPicture(3));
    EXPECT_EQ(PixelIn(image, 99, 5), ColorOfPicture(3));
  }
}

TEST_F(Displays, ASpinnerCyclesItsFramesUntilStopped) {
  auto* spinner = Add<CBusySpinner>({{kWidth, 31}, {kHeight, 31}});
  std::vector<int> shown;
  spinner->SetStepCallback([&](uint64_t step) {
    shown.push_back(spinner->CurrentPictureId());
    if (step == 7) spinner->Run(false);
  });
  spinner->SetStyle(CBusySpinner::Pace::kSixFrames);
  spinner->Run(true);
  Settle(500ms);
  EXPECT_THAT(shown, ElementsAre(1844, 1843, 1842, 1841, 1840, 1839, 1844));
  AddPicture(1837);
  spinner->SetAlternativePicture(1837);
  EXPECT_EQ(PixelIn(spinner, 15, 15), ColorOfPicture(1837));
  spinner->SetFixedPicture(9999);
  EXPECT_NE(PixelIn(spinner, 15, 15), ColorOfPicture(1837));
}

TEST_F(Displays, ASpinnerTurnsItsFixedPictureAFullTurnInFifteenSteps) {
  AddPicture(1837);
  auto* spinner = Add<CBusySpinner>({{kWidth, 30}, {kHeight, 30}});
  spinner->SetFixedPicture(1837);
  spinner->SetStyle(CBusySpinner::Pace::kSlow);
  uint64_t steps = 0;
  spinner->SetStepCallback([&](uint64_t step) { steps = step; });
  // A corner of the square picture is bare whenever it stands at an angle.
  const auto corner_covered_after = [&](uint64_t step) {
    while (steps < step) Settle();
    Settle();
    return PixelIn(spinner, 1, 1) == ColorOfPicture(1837);
  };
  spinner->Run(true);
  EXPECT_TRUE(corner_covered_after(0));
  EXPECT_FALSE(corner_covered_after(1));
  EXPECT_FALSE(corner_covered_after(14));
  EXPECT_TRUE(corner_covered_after(15));
  spinner->SetRotates(false);
  EXPECT_TRUE(corner_covered_after(16));
}

TEST_F(Displays, ShapesDrawAnEdgeABandOrAFade) {
  using Kind = CShapeElement::Kind;
  // The red of the pixels at x 0, 10 and 20 of a shape that is 21 wide.
  const std::pair<Kind, std::array<int, 3>> cases[] = {{Kind::kEdgeLine, {0, 0, 255}},
                                                       {Kind::kBand, {255, 255, 255}},
                                                       {Kind{2}, {0, 0, 0}},
                                                       {Kind::kFadeFromRight, {0, 64, 243}},
                                                       {Kind::kFadeFromLeft, {248, 128, 6}},
                                                       {Kind::kFadeFromCentre, {0, 220, 0}}};
  for (const auto& [kind, reds] : cases) {
    auto* backdrop =
        Add<CBaseControl>({{kWidth, 21}, {kHeight, 5}, {kBackgroundColor, kOpaqueBlack}});
    auto* shape = CreateControl<CShapeElement>(backdrop->GetWidget(), kind, Axis::kVertical);
    shape->GetWidget()->SetSize(21, 5);
    shape->GetWidget()->SetForegroundColor(0xFFFF0000);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(PixelIn(shape, 10 * i, 2) >> 16 & 0xFF, reds[i], 12) << int(kind) << " " << i;
    }
  }
}

TEST_F(Displays, AChartFillsUnderItsHistoryAndAsksForSamples) {
  AddPicture(1838);
  const ChartRecord history{.sample_scale = 100};
  auto* chart =
      Add<CCurveChart>({{kWidth, 40}, {kHeight, 80}, {kChartRecord, &history}, {kTickPeriod, 10}});
  for (int i = 0; i < 20; ++i) chart->AppendSample(50);
  EXPECT_EQ(PixelIn(chart, 30, 45), ColorOfPicture(1838));
  EXPECT_NE(PixelIn(chart, 30, 35), ColorOfPicture(1838));
  EXPECT_NE(PixelIn(chart, 10, 45), ColorOfPicture(1838));
  Settle(2100ms);
  EXPECT_THAT(TakeEvents(), ElementsAre(kTick, kTick));
}

TEST_F(Displays, AChartStartsAManualFanCurveLevelWithItsSecondPoint) {
  const ChartRecord curve{.shows_fan_curve = true};
  const FanRecord fan{.profile = FanProfile::kManual,
                      .manual = {{10, 30, 50, 60, 70}, {70, 40, 30, 20, 10}}};
  auto* chart = Add<CCurveChart>(
      {{kWidth, 100}, {kHeight, 80}, {kChartRecord, &curve}, {kCurveRecord, &fan}});
  EXPECT_NE(PixelIn(chart, 20, 40), kOpaqueBlack);
  EXPECT_EQ(PixelIn(chart, 10, 70), kOpaqueBlack);
  EXPECT_NE(PixelIn(chart, 90, 10), kOpaqueBlack);
}

// Each profile's curve is level at its own height, so a pixel tells which one was drawn.
TEST_F(Displays, AChartDrawsTheCurveOfTheChosenProfile) {
  const ChartRecord chart{.shows_fan_curve = true};
  const auto level = [](int y) { return FanCurve{{0, 20, 40, 60, 80}, {y, y, y, y, y}}; };
  FanRecord fan{.standard = level(10),
                .turbo = level(20),
                .silent = level(30),
                .full_speed = level(40),
                .manual = level(50)};
  const std::pair<FanProfile, int> cases[] = {
      {FanProfile::kStandard, 10}, {FanProfile::kSilent, 30},    {FanProfile::kTurbo, 20},
      {FanProfile::kManual, 50},   {FanProfile::kFullSpeed, 40}, {FanProfile{5}, -1}};
  for (const auto& [profile, height] : cases) {
    fan.profile = profile;
    auto* drawn = Add<CCurveChart>(
        {{kWidth, 100}, {kHeight, 80}, {kChartRecord, &chart}, {kCurveRecord, &fan}});
    for (const int y : {10, 20, 30, 40, 50}) {
      EXPECT_EQ(PixelIn(drawn, 50, y) != kOpaqueBlack, y == height) << int(profile) << " " << y;
    }
    Page()->RemoveChild(drawn->GetWidget());
  }
}

TEST_F(Displays, ADialTurnsItsNeedlePicturesOverAFaceThatStaysUpright) {
  auto* dial = Add<CValueDial>(
      {{kWidth, 200}, {kHeight, 200}, {kDialEndAngle, 270}, {kDialFaceId, 1}, {kDialNeedleId, 2}});
  const auto show = [&](uint16_t value) {
    dial->SetData(MakeValue(value));
    Settle();
  };
  show(0);  // a quarter turn, which covers the whole face again
  EXPECT_EQ(PixelIn(dial, 2, 2), ColorOfPicture(2));
  show(450);
  EXPECT_EQ(PixelIn(dial, 2, 2), ColorOfPicture(1));
  EXPECT_EQ(PixelIn(dial, 100, 30), ColorOfPicture(2));

  const AttributeListEntry second_needle[] = {{kDialSecondNeedleId, 3}};
  dial->ApplyAttributes(second_needle);
  show(0);
  EXPECT_EQ(PixelIn(dial, 2, 2), ColorOfPicture(3));
}

TEST_F(Displays, ADialTurnsItsNeedleOverItsScale) {
  auto* dial =
      Add<CValueDial>({{kWidth, 200}, {kHeight, 200}, {kDialStartAngle, 0}, {kDialEndAngle, 270}});
  // Bound as the page model binds: the record before the kind.
  Bind(dial, NumberRange{.base = DisplayBase::kHexadecimal}, ValueType::kInt32, {0xC2, 0x01, 0xFF});
  EXPECT_EQ(dial->GetNeedleAngle(), 225);
  EXPECT_EQ(dial->GetLabel()->GetText(), u"1C2");
  for (const auto& [x, y] : {PixelPoint{175, 100}, {100, 175}, {24, 100}, {100, 24}}) {
    EXPECT_EQ(PixelIn(dial, x, y), 0xFFD06515);
  }
}

TEST_F(Displays, AClockFollowsTheTimeAndIsClicked) {
  EFI_TIME moment{2000, 1, 1, 9, 5, 58};
  gRT->SetTime(&moment);
  auto* clock = Add<CClockDisplay>({{kWidth, 170}, {kHeight, 36}});
  const auto texts = [&] {
    std::vector<std::u16string> shown;
    for (CWidget* part : clock->Content()->Children()) {
      if (auto* label = DelegateAs<CTextLabel>(part)) shown.push_back(label->GetText());
    }
    return shown;
  };
  EXPECT_THAT(texts(), ElementsAre(u"20130101", u"09:05", u"Saturday"));
  Settle(2200ms);
  EXPECT_THAT(texts(), ElementsAre(u"01/01/2000", u"09:06", u"Saturday"));
  Click(In(clock, 20, 20));
  Click(In(clock, 160, 10));
  EXPECT_THAT(TakeEvents(), ElementsAre(kActivated, kActivated));
}

TEST_F(Displays, AClockOnATallerScreenKeepsItsTextsInside) {
  gScaleX = 1.25f;
  gScaleY = 4.0f / 3;
  auto* clock = Add<CClockDisplay>({{kWidth, ScaledX(170)}, {kHeight, ScaledY(36)}});
  // The weekday, the lowest, was scaled twice and cut off.
  for (CWidget* part : clock->Content()->Children())
    EXPECT_LE(part->GetY() + part->GetHeight(), clock->GetWidget()->GetHeight());
  gScaleX = gScaleY = 1;
}

}  // namespace
