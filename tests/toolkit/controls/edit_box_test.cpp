#include "toolkit/controls/edit_box.h"

#include "tests/toolkit/controls/control_fixture.h"
#include "toolkit/text/text_measure.h"

namespace {

using enum AttributeId;
using enum OwnerEvent;

class EditBox : public ControlTest {
 protected:
  CEditBox* AddField(ValueRecord record, ValueType kind, ValueData data, bool at_once) {
    box_ = Add<CEditBox>({{kWidth, 250}, {kHeight, 28}, {at_once ? kCommitAtOnce : kNone, 1}});
    Bind(box_, std::move(record), kind, std::move(data));
    Focus(box_);
    return box_;
  }

  void AddNumber(int minimum, int maximum, uint64_t step, int value,
                 DisplayBase base = DisplayBase::kSignedDecimal) {
    AddField(NumberRange{uint64_t(minimum), uint64_t(maximum), step, base},
             minimum < 0 ? ValueType::kInt16 : ValueType::kUint16, MakeValue(value), true);
  }

  // Notes the committed texts, and refuses an "x" typed into a password.
  void AddText(ValueType kind, std::u16string_view text, bool at_once) {
    AddField(TextLimits{2, 5}, kind, MakeTextValue(text), at_once);
    box_->SetCallback([this](void*, OwnerEvent event, void* parameter) {
      auto* units = static_cast<char16_t*>(parameter);
      if (event == OwnerEventForKey(KeyAction::kLetter) && *units == u'x')
        *units = kRejectedCharacter;
      if (event != kActivated) return;
      committed_.emplace_back(units, 6);
      key_flags_ = gEditKeyFlags;
    });
  }

  std::u16string Shown() const { return box_->GetLabel()->GetText(); }

  CEditBox* box_ = nullptr;
  std::vector<std::u16string> committed_;
  uint64_t key_flags_ = 0;
};

TEST_F(EditBox, CommitsWhatIsTypedOnTheGridOfItsSteps) {
  const struct {
    int minimum, maximum, step;
    DisplayBase base;
    std::u16string typed, shown;
    int committed;
  } cases[] = {
      {0, 255, 1, DisplayBase::kUnsignedDecimal, u"2a007", u"200", 200},
      {3, 99, 5, DisplayBase::kUnsignedDecimal, u"11", u"8", 8},
      {0, 255, 1, DisplayBase::kHexadecimal, u"ag1", u"A1", 0xA1},
      {-10, 10, 1, DisplayBase::kSignedDecimal, u"7", u"7", 7},
      {-100, 0, 1, DisplayBase::kSignedDecimal, u"0", u"0", 0},
      {1000, 9000, 1000, DisplayBase::kUnsignedDecimal, u"2000", u"2000", 2000},
  };
  for (const auto& each : cases) {
    AddNumber(each.minimum, each.maximum, each.step, each.minimum, each.base);
    Type(each.typed);
    Press(Key::kEnter);
    EXPECT_EQ(Shown(), each.shown);
    EXPECT_THAT(TakeValues(kActivated), ElementsAre(each.committed));
  }
}

TEST_F(EditBox, RefusesANumberOutOfRangeOnceThoughTheMessageTakesTheFocus) {
  AddNumber(0, 255, 1, 42);
  int refusals = 0;
  gFakeHost.on_invalid_number = [&] {
    ++refusals;
    GetEventLoop().ClearFocusLists();
  };
  Type(u"300");
  Press(Key::kEnter);
  EXPECT_EQ(refusals, 1);
  EXPECT_EQ(Shown(), u"42");
  EXPECT_THAT(TakeValues(kActivated), IsEmpty());
}

TEST_F(EditBox, StepsThroughZeroAndStopsAtTheLimits) {
  AddNumber(-2, 2, 2, 0);
  Type(u"--+++");
  EXPECT_THAT(TakeValues(kActivated), ElementsAre(-2, -2, 0, 2, 2));
}

TEST_F(EditBox, LeavingCommitsATypedValueAndRestoresAnEmptiedOne) {
  AddNumber(0, 255, 1, 42);
  CEditBox* first = box_;
  Type(u"7");
  AddNumber(0, 255, 1, 5);
  EXPECT_THAT(TakeValues(kActivated), ElementsAre(7));
  Press(Key::kBackspace);
  EXPECT_EQ(Shown(), u"");
  Focus(first);
  EXPECT_EQ(Shown(), u"5");
}

TEST_F(EditBox, HandsOverATextPaddedToItsFullLength) {
  AddText(ValueType::kText, u"a", false);
  Type(u" +");
  Press(Key::kEnter);
  Type(u"bcd");
  EXPECT_EQ(Shown(), u"a +bc");
  Press(Key::kBackspace, 5);
  Press(Key::kEnter);
  EXPECT_EQ(Shown(), u"a");
  EXPECT_THAT(committed_, ElementsAre(std::u16string(u"a +\0\0\0", 6)));
}

TEST_F(EditBox, KeepsALongTextOnItsLineWithItsEndInSightWhileFocused) {
  const std::u16string uri = u"http://boot-server.example.test/images/x86_64/netboot.efi";
  AddField(TextLimits{0, 100}, ValueType::kText, MakeTextValue(uri), false);
  CEditBox* const field = box_;
  EXPECT_TRUE(Shown().starts_with(u"\u2026") && Shown().ends_with(u"/netboot.efi"));
  EXPECT_TRUE(field->IsCut());
  EXPECT_EQ(field->WholeText(), uri);

  AddText(ValueType::kText, u"ab", false);
  EXPECT_FALSE(box_->IsCut());
  const std::u16string away = field->GetLabel()->GetText();
  EXPECT_TRUE(away.starts_with(u"http://boot-") && away.ends_with(u"\u2026"));
  EXPECT_LE(MeasureTextWidth(away, field->GetLabel()->GetFont()), 250);

  Focus(field);
  Type(u"7");
  EXPECT_TRUE(field->GetLabel()->GetText().ends_with(u"/netboot.efi7"));
  EXPECT_EQ(field->WholeText(), uri + u"7");
}

TEST_F(EditBox, TypesSignsIntoATextThatCommitsAtOnce) {
  AddText(ValueType::kText, u"abc", true);
  Press(Key::kTab.WithShift());
  EXPECT_EQ(Shown(), u"abc");
  Type(u"a-b+");
  EXPECT_THAT(committed_, IsEmpty());
  Press(Key::kEnter);
  EXPECT_THAT(committed_, ElementsAre(std::u16string(u"a-b+\0\0", 6)));
}

TEST_F(EditBox, LeavesTheEditKeyWordOfOtherDriversAtZeroForSigns) {
  AddText(ValueType::kText, u"abc", true);
  Press(Key::kTab.WithShift());
  Type(u"+-");
  EXPECT_THAT(committed_, IsEmpty());
  Press(Key::kEnter);
  ASSERT_THAT(committed_, ElementsAre(std::u16string(u"+-\0\0\0\0", 6)));
  EXPECT_EQ(key_flags_, 0u);

  AddNumber(0, 9, 1, 5);
  std::vector<uint64_t> flags;
  box_->SetCallback([&](void*, OwnerEvent event, void*) {
    if (event == kActivated) flags.push_back(gEditKeyFlags);
  });
  Type(u"-+");
  EXPECT_THAT(flags, ElementsAre(0u, 0u));
}

TEST_F(EditBox, MasksAPasswordAndLetsItsOwnerRefuseCharacters) {
  AddText(ValueType::kPasswordText, u"", false);
  Type(u"ax +");
  EXPECT_EQ(Shown(), u"***");
  Press(Key::kEnter);
  EXPECT_THAT(committed_, IsEmpty());
  gFakeHost.wants_password_on_enter = true;
  Press(Key::kEnter);
  EXPECT_THAT(committed_, ElementsAre(std::u16string(u"a +\0\0\0", 6)));
}

TEST_F(EditBox, OutlivesAnOwnerThatTakesItsValueAway) {
  AddNumber(0, 255, 1, 42);
  box_->SetCallback([this](void*, OwnerEvent, void*) { box_->SetData({}); });
  for (const Key key : {Key(u'1'), Key(u'+'), Key::kBackspace, Key::kEnter}) {
    box_->SetData(MakeValue(42));
    Press(key);
  }
  EXPECT_TRUE(box_->GetData().empty());
}

}  // namespace
