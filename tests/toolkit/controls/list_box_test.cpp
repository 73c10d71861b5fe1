#include "toolkit/controls/list_box.h"

#include "tests/toolkit/controls/control_fixture.h"
#include "toolkit/containers/page_container.h"
#include "toolkit/controls/combo_box.h"
#include "toolkit/controls/value_label.h"

namespace {

using enum AttributeId;
using enum OwnerEvent;

OptionList Options(std::initializer_list<std::u16string> texts) {
  OptionList options;
  for (const auto& text : texts) options.entries.push_back({text});
  return options;
}

OptionList Letters(int count) {
  OptionList options;
  for (int i = 0; i < count; ++i) options.entries.push_back({std::u16string(1, u'a' + i)});
  return options;
}

bool IsInView(const CListBox* list, int index) {
  const PixelRect row = list->GetItem(index)->GetWidget()->GetBounds();
  const PixelRect view = list->GetWidget()->GetBounds();
  return row.top >= view.top && row.bottom <= view.bottom;
}

class ListBox : public ControlTest {
 protected:
  void Fill(OptionList options, int16_t selected = 0) {
    Bind(list_, std::move(options), ValueType::kOptionText, MakeValue(selected));
    Focus(list_);
  }

  CListBox* list_ = Add<CListBox>({{kWidth, 200}, {kFontSize, 14}, {kReportRelease, true}});
};

TEST_F(ListBox, ShowsTenRowsAndKeepsTheHighlightInView) {
  Fill(Letters(25));
  EXPECT_EQ(list_->GetWidget()->GetHeight(), 10 * 22 + 8);
  const std::pair<Key, int> moves[] = {{Key::kUp, 0},     {Key::kPageUp, 0}, {Key::kPageDown, 19},
                                       {Key::kDown, 20},  {Key::kEnd, 24},   {Key::kDown, 24},
                                       {Key::kPageUp, 5}, {Key::kUp, 4},     {Key::kHome, 0}};
  for (const auto& [key, index] : moves) {
    Press(key);
    Settle(150ms);
    EXPECT_EQ(list_->GetHighlightIndex(), index);
    EXPECT_TRUE(IsInView(list_, index)) << index;
  }
}

TEST_F(ListBox, StillAnswersEnterClicksAndEscAfterASign) {
  Fill(Letters(3));
  Type(u"-++");
  Press(Key::kEnter);
  Click(In(list_->GetItem(2), 20, 10));
  EXPECT_THAT(TakeValues(kActivated), ElementsAre(2, 0, 1, 1, 2));

  Press(Key::kUp);
  Press(Key::kEscape);
  Click(kElsewhere);
  EXPECT_EQ(list_->GetHighlightIndex(), 1);
  EXPECT_EQ(TakeValues(kDismissed).size(), 2u);
}

TEST_F(ListBox, ForgetsTheRowsOfALongerList) {
  Fill(Letters(12), 11);
  Press(Key::kEnd);
  Settle(150ms);
  list_->SetValueRecord(Letters(2));
  EXPECT_TRUE(IsInView(list_, 0));
  EXPECT_EQ(list_->GetSelectedIndex(), 1);
  EXPECT_FALSE(list_->GetItem(2)->GetWidget()->IsVisible());
  Press(Key::kEnter);

  list_->SetData(MakeValue<int16_t>(-1));
  Press(Key::kEnter);
  list_->SetValueRecord(Letters(0));
  for (const Key key : {Key::kEnter, Key(u'+'), Key::kEnd, Key::kPageDown, Key::kEscape})
    Press(key);
  EXPECT_THAT(TakeValues(kActivated), ElementsAre(1, 0));
}

TEST_F(ListBox, ShowsItsRowsAgainAfterHavingBeenEmpty) {
  for (const int count : {0, 2, 0, 3}) Fill(Letters(count));
  EXPECT_EQ(list_->GetWidget()->GetHeight(), 3 * 22 + 8);
  for (int i = 0; i < 3; ++i) Click(In(list_, 150, 15 + i * 22));
  EXPECT_THAT(TakeValues(kActivated), ElementsAre(0, 1, 2));
}

TEST_F(ListBox, ColoursAnOptionAsItsMarkupSays) {
  Fill(
      Options({u"[:C-05", u"[:C-03-FF112233-FF445566]Turbo", u"[:C-FF-FF112233-FF445566]ab", u""}));
  EXPECT_EQ(list_->GetItem(0)->GetLabel()->GetText(), u"[:C-05");
  EXPECT_EQ(list_->GetItem(1)->GetLabel()->GetText(), u"Tur");
  EXPECT_EQ(list_->GetItem(2)->GetLabel()->GetText(), u"ab");
  EXPECT_EQ(PixelIn(list_->GetItem(1), 100, 10), 0xFF445566);

  Fill(Letters(4));
  EXPECT_EQ(PixelIn(list_->GetItem(1), 100, 10), kOpaqueBlack);
}

class ComboBox : public ControlTest {
 protected:
  // In a row near the top or the bottom of a page that is 400 high.
  void AddCombo(OptionList options, int16_t selected, int y = 0) {
    auto* page = Add<CPageContainer>({{kWidth, 400}, {kHeight, 400}, {kFocusable, false}});
    auto* row =
        Add<CBaseControl>({{kX, 0}, {kY, y}, {kWidth, 400}, {kHeight, 28}, {kFocusable, false}},
                          page->GetContentWidget());
    combo_ = Add<CComboBox>({{kX, 0},
                             {kY, 0},
                             {kWidth, 250},
                             {kHeight, 28},
                             {kFontSize, 14},
                             {kTextColor, kOpaqueWhite},
                             {kListTextColorFocused, kAccentColor},
                             {kButtonWidth, 17},
                             {kButtonHeight, 10}},
                            row->GetWidget());
    Bind(combo_, std::move(options), ValueType::kOptionText, MakeValue(selected));
    Focus(combo_);
  }

  CComboBox* combo_ = nullptr;
};

TEST_F(ComboBox, OpensOnTheSelectionAndClosesInEveryWay) {
  AddCombo(Letters(12), 11);
  EXPECT_EQ(combo_->GetLabel()->GetText(), u"l");
  const std::function<void()> ways[] = {
      [&] { Press(Key::kLeft); },          [&] { Press(Key::kEscape); },
      [&] { Click(kElsewhere); },          [&] { Click(In(combo_, 20, 10)); },
      [&] { Click(In(combo_, 240, 14)); }, [&] { combo_->SetState(ControlState::kHidden); }};
  for (const auto& close : ways) {
    Press(Key::kEnter);
    EXPECT_TRUE(combo_->IsOpen() && !gTransitionIdle);
    EXPECT_TRUE(IsInView(combo_->GetList(), 11));
    close();
    EXPECT_TRUE(!combo_->IsOpen() && gTransitionIdle);
  }
  EXPECT_THAT(TakeValues(kActivated), IsEmpty());
}

TEST_F(ComboBox, ReportsAChoiceByKeysClickOrSign) {
  AddCombo(Letters(12), 10);
  Type(u"++");
  Press(Key::kEnter);
  Press(Key::kDown);
  Press(Key::kEnter);
  Click(In(combo_, 240, 14));
  Click(In(combo_->GetList()->GetItem(3), 20, 10));
  EXPECT_THAT(TakeValues(kActivated), ElementsAre(11, 0, 1, 3));
  EXPECT_FALSE(combo_->IsOpen());
}

TEST_F(ComboBox, DropsUpWhenThereIsNoRoomBelow) {
  AddCombo(Letters(4), 0, 350);
  Press(Key::kEnter);
  EXPECT_EQ(combo_->GetList()->GetWidget()->GetBounds().bottom, combo_->GetWidget()->GetAbsY() - 6);
}

TEST_F(ComboBox, ShowsMarkupInPlaceOfTheChoiceOnlyWhileItApplies) {
  AddCombo(Letters(1), 0);
  const struct {
    OptionList options;
    std::u16string text;
    Argb color;
    bool framed;
    int rows;
  } cases[] = {
      {Options({u"Auto", u"Manual", u"[:X-05-R----]Fixed value"}), u"Fixed", 0xFFFF0037, false, 2},
      {Options({u"Auto", u"Manual", u"[:N-05-R----]Fixed value"}), u"Auto", kOpaqueWhite, true, 2},
      {Options({u"Auto", u"Manual", u"[:X-40-B----]Short"}), u"Short", kOpaqueWhite, false, 2},
      {Options({u"[:C-02-FF112233-FF445566]Hot", u"Cold"}), u"Ho", 0xFF112233, true, 2},
      {Options({u"Auto", u"Manual", u"[:X"}), u"Auto", kOpaqueWhite, true, 3},
  };
  for (const auto& each : cases) {
    Bind(combo_, each.options, ValueType::kOptionText, MakeValue(0));
    EXPECT_EQ(combo_->GetLabel()->GetText(), each.text);
    EXPECT_EQ(combo_->GetLabel()->GetWidget()->GetForegroundColor(), each.color);
    EXPECT_EQ(combo_->GetWidget()->GetDrawBorder(), each.framed);
    EXPECT_EQ(combo_->GetList()->GetItemCount(), each.rows);
  }
}

}  // namespace
