#include "tests/toolkit/controls/control_fixture.h"
#include "toolkit/controls/date_picker.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/controls/time_picker.h"

namespace {

using enum AttributeId;
using enum OwnerEvent;

class Picker : public ControlTest {
 protected:
  template <typename Control>
  void Open(EFI_TIME value, ValueType kind) {
    picker_ = Add<Control>({{kWidth, 240},
                            {kAutoSizeHeight, true},
                            {kFieldWidth, 60},
                            {kFieldHeight, 30},
                            {kLayoutMarginX, 10},
                            {kLayoutMarginY, 10},
                            {kLayoutSpacingX, 10},
                            {kLayoutSpacingY, 10}});
    Bind(picker_, {}, kind, MakeValue(value));
    Focus(picker_);
    Press(Key::kEnter);
  }

  std::u16string Shown() const { return picker_->GetLabel()->GetText(); }

  CPicker* picker_ = nullptr;
};

TEST_F(Picker, StepsADateAroundTheEndsOfEachField) {
  const struct {
    EFI_TIME from;
    std::vector<Key> keys;
    std::u16string to;
  } cases[] = {
      {{2000, 2, 28}, {Key::kUp}, u"02/29/2000"},
      {{2100, 2, 28}, {Key::kUp}, u"02/01/2100"},
      {{2001, 3, 1}, {Key::kDown}, u"03/31/2001"},
      {{2023, 1, 31}, {Key::kRight, Key::kUp}, u"02/31/2023"},
      {{1990, 1, 1}, {Key::kLeft, Key::kDown, Key::kLeft, Key::kDown}, u"12/01/2100"},
  };
  for (const auto& each : cases) {
    Open<CDatePicker>(each.from, ValueType::kDate);
    for (const Key key : each.keys) Press(key);
    Press(Key::kEnter);
    EXPECT_EQ(Shown(), each.to);
  }
}

TEST_F(Picker, IsWorkedByItsButtons) {
  Open<CTimePicker>({.Hour = 23, .Minute = 59}, ValueType::kTime);
  Click(In(picker_->GetIncrementButton(0), 5, 5));
  Click(In(picker_->GetIncrementButton(1), 5, 5));
  Click(In(picker_->GetDecrementButton(2), 5, 5));
  Click(In(picker_->GetSetButton(), 5, 5));
  EXPECT_EQ(Shown(), u"00:00:59");
  EXPECT_THAT(TakeEvents(), ElementsAre(kTick, kActivated, kTick));
}

TEST_F(Picker, KeepsItsValueWhenLeftInAnyOtherWay) {
  Open<CTimePicker>({.Hour = 9}, ValueType::kTime);
  const std::function<void()> ways[] = {[&] { Press(Key::kEscape); }, [&] { Click(kElsewhere); },
                                        [&] { Click(In(picker_->GetCancelButton(), 5, 5)); }};
  for (const auto& leave : ways) {
    Press(Key::kUp);
    leave();
    EXPECT_EQ(Shown(), u"09:00:00");
    EXPECT_TRUE(picker_->IsFocused() && picker_->GetLabel()->GetWidget()->IsVisible());
    EXPECT_THAT(TakeValues(kTick), ElementsAre(3001, 3002));
    Press(Key::kEnter);
  }
}

TEST_F(Picker, CentresTheCaptionsOfSetAndCancel) {
  Open<CDatePicker>({2024, 6, 1}, ValueType::kDate);
  for (CTextButton* button : {picker_->GetSetButton(), picker_->GetCancelButton()}) {
    const CWidget* caption = button->GetLabel()->GetWidget();
    const int left = caption->GetBounds().left - button->GetWidget()->GetBounds().left;
    const int right = button->GetWidget()->GetBounds().right - caption->GetBounds().right;
    EXPECT_GT(caption->GetWidth(), 0);
    EXPECT_LE(std::abs(left - right), 1) << left << " and " << right;
  }
}

}  // namespace
