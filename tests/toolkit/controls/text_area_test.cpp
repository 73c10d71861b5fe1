/*
 * Drives a multi-line text area with keys and clicks and compares the shown text, the caret index
 * and the bound value. The fixture binds seven characters on two lines and focuses the area before
 * each test.
 */
#include "toolkit/controls/text_area.h"

#include "tests/toolkit/controls/control_fixture.h"

namespace {

using enum AttributeId;

class TextArea : public ControlTest {
 protected:
  TextArea() : area_(Add<CTextArea>({{kWidth, 300}, {kHeight, 450}, {kLabelX, 15}})) {
    Bind(area_, TextLimits{0, 40}, ValueType::kText, MakeTextValue(u"one\ntwo"));
    Focus(area_);
  }

  std::u16string Shown() const { return area_->GetLabel()->GetText(); }

  CTextArea* area_;
};

TEST_F(TextArea, EditsAtTheCaretAndWritesBackWhenLeft) {
  Press(Key::kLeft);
  Press(Key::kRight, 3);
  Type(u"s");
  Press(Key::kDown, 2);
  Press(Key::kBackspace);
  EXPECT_EQ(Shown(), u"ones\ntw");
  // Typing changes only what is shown; the bound value follows when the focus is dropped.
  EXPECT_EQ(ReadTextValue(area_->GetData()), u"one\ntwo");

  GetEventLoop().DropFocus(area_->GetWidget());
  EXPECT_EQ(ReadTextValue(area_->GetData()), u"ones\ntw");

  Focus(area_);
  // Eight backspaces outnumber the seven characters, yet the value keeps its text.
  Press(Key::kBackspace, 8);
  GetEventLoop().DropFocus(area_->GetWidget());
  EXPECT_EQ(ReadTextValue(area_->GetData()), u"ones\ntw");
}

TEST_F(TextArea, AClickPlacesTheCaret) {
  Click(In(area_, 16, 55));
  EXPECT_EQ(area_->GetCaret(), 4u);
  Click(In(area_, 16, 400));
  // A click below the last line goes to the end of the text.
  EXPECT_EQ(area_->GetCaret(), 7u);
  area_->SetData(MakeTextValue(u"a"));
  EXPECT_EQ(area_->GetCaret(), 1u);
}

TEST_F(TextArea, TakesBackATenthLine) {
  Click(In(area_, 16, 400));
  // Two lines and seven more make nine, which is allowed; the eighth Enter is undone, so the "x"
  // lands on line nine.
  Press(Key::kEnter, 7);
  EXPECT_EQ(gFakeHost.line_limit_warnings, 0);
  Press(Key::kEnter);
  Type(u"x");
  EXPECT_EQ(gFakeHost.line_limit_warnings, 1);
  EXPECT_EQ(Shown(), u"one\ntwo\n\n\n\n\n\n\nx");
}

}  // namespace
