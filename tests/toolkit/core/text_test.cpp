/*
 * Tests text from measuring and line breaking up to the pixels of a label: colour escapes, sizing,
 * alignment, caret, shadow and blur. Most tests share one white label of 200 by 100 in the page's
 * corner; they change it, then read the lines of its layout or the extent of the ink in its area.
 * Many expected positions come from MeasureTextWidth, so they follow the font instead of fixed
 * pixel counts.
 */
#include "resources/builtin_font.h"
#include "tests/toolkit/toolkit_fixture.h"
#include "toolkit/core/root_control.h"
#include "toolkit/text/hint_popup.h"
#include "toolkit/text/text_label.h"
#include "toolkit/text/text_measure.h"

namespace {

constexpr PixelRect kLabelArea{0, 0, 200, 100};
const TextFont kFont{.size = 18};

class Text : public ToolkitTest {
 protected:
  Text() {
    widget->SetSize(kLabelArea.Width(), kLabelArea.Height());
    widget->SetForegroundColor(kOpaqueWhite);
  }

  // The label has to be declared before widget, whose initialiser calls it. Both are set before
  // the constructor's body runs.
  CTextLabel* label = CreateControl<CTextLabel>(Page());
  CWidget* widget = label->GetWidget();
};

TEST_F(Text, BreaksLines) {
  // The width of room is the space offered, and line is what must come before the break. Blanks
  // after a word stay on its line even beyond the space, and at least one character is taken
  // however narrow it is, so that breaking line after line always moves on.
  const struct {
    std::u16string_view text, room, line;
  } cases[] = {
      {u"one two three", u"one two th", u"one two "},
      {u"one   two", u"one", u"one   "},
      {u"unbreakable", u"unbre", u"unbre"},
      {u"wide", u"i", u"w"},
      {u"a\nb c", u"a b c d", u"a\n"},
      {u"fits", u"fits", u"fits"},
      {u"あいう。", u"あいう", u"あい"},  // A closing mark takes the character before it along.
      {u"あいう。", u"あいう。", u"あいう。"},
      {u"う。", u"う", u"う"},
  };
  for (const auto& [text, room, line] : cases) {
    EXPECT_EQ(FindWordBreak(text, kFont, MeasureTextWidth(room, kFont)), line.size());
  }
  // With one pixel more than "abc" needs, "d" is counted too: a glyph that fits only in part is
  // included.
  EXPECT_EQ(CountGlyphsThatFit(u"abcdef", kFont, MeasureTextWidth(u"abc", kFont) + 1), 4);
}

TEST_F(Text, PairsSurrogatesOnlyInsideTheRun) {
  const std::u16string_view pair = u"\U0001F600";
  EXPECT_EQ(CountGlyphsThatFit(pair, kFont, 1), 2);
  // The view ends between the halves of the pair. The second half still follows in memory but is
  // outside the run and must not be counted.
  EXPECT_EQ(CountGlyphsThatFit(pair.substr(0, 1), kFont, 1), 1);
  EXPECT_EQ(CountGlyphsThatFit(u"\xD83Dz", kFont, 1), 1);
}

TEST_F(Text, EscapesColourWhatFollows) {
  // The forms without semicolons leave the text white but are still taken out of it, as is the
  // last one, whose "m" comes 13 characters after the backslash.
  const std::pair<std::u16string, Argb> cases[] = {
      {u"\x1b[0;31;1m", 0xffff0037},
      {u"\\x1b[;42;m", 0xffff1010},
      {u"\x1b[0;99;1m", kOpaqueBlack},
      {u"\x1b[31m", kOpaqueWhite},
      {u"\x1b[m", kOpaqueWhite},
      // A code that names no colour draws the first one, whatever it would wrap or fold to.
      {u"\x1b[0;287;1m", kOpaqueBlack},
      {u"\x1b[0;3:;1m", kOpaqueBlack},
      // Written out, the "m" may stand at most twelve characters after the backslash.
      {u"\\x1b[0;31;11m", 0xffff0037},
      {u"\\x1b[0;31;111m", kOpaqueWhite},
  };
  // The background differs from each expected colour, so counting pixels of a colour finds glyphs
  // only.
  widget->SetBackgroundColor(0xff123456);
  label->SetTextSize(40);
  for (const auto& [escape, color] : cases) {
    // The dot stands before the escape, so the escape also has to be found in the middle of a
    // text.
    label->SetText(u"." + escape + u"HH");
    EXPECT_EQ(label->GetLayout().GetText(), u".HH");
    EXPECT_GT(CountPixels(kLabelArea, color), 200);
  }
}

TEST_F(Text, ALabelSizesItselfToItsText) {
  widget->SetAutoSizeHeight(true);
  label->SetTextSize(14);
  label->SetText(u"One line");
  EXPECT_EQ(widget->GetHeight(), 22);
  label->SetText(u"One\nTwo\n");
  // The second line adds 18 to the 22 of a single one, and the newline at the end opens no third
  // line.
  EXPECT_EQ(widget->GetHeight(), 40);
  widget->SetAutoSize(true);
  label->SetText(u"\x1b[0;31;1mWide");
  // The escape must not add to the width, although it is part of the text that was set.
  EXPECT_EQ(widget->GetWidth(), MeasureTextWidth(u"Wide", label->GetFont()));
}

TEST_F(Text, AlignsWithoutLosingLines) {
  label->SetHAlign(Alignment::kEnd);
  label->SetVAlign(Alignment::kStart);
  label->SetText(u"Hi");
  EXPECT_GT(InkIn(kLabelArea).left, 170);
  EXPECT_LT(InkIn(kLabelArea).bottom, 22);

  label->SetHAlign(Alignment::kCenter);
  for (const Alignment vertical : {Alignment::kCenter, Alignment::kEnd}) {
    label->SetVAlign(vertical);
    label->SetText(u"Much too long for one line of this label");
    // Centring a line wider than the label would give a negative left edge; the box has to stay at
    // 0.
    EXPECT_EQ(label->GetLayout().GetBox().left, 0);
    EXPECT_EQ(label->GetLayout().Lines().size(), 2);
  }
}

TEST_F(Text, ALabelSizedToItsWrappedTextShowsEveryLineFromTheTop) {
  widget->SetAutoSizeHeight(true);
  label->SetTextSize(14);
  for (const bool word_break : {true, false}) {
    label->SetWordBreak(word_break);
    label->SetText(u"Boot URI []->[http://boot-server.example.test/netboot.efi]");
    const std::span<const TextLine> lines = label->GetLayout().Lines();
    ASSERT_GE(lines.size(), 2u);
    // A height worked out for fewer lines than are drawn would leave the last baseline below the
    // widget.
    EXPECT_LE(lines.back().baseline, widget->GetHeight());
    EXPECT_LT(InkIn(kLabelArea).top, 10);
  }
}

TEST_F(Text, ALabelTooNarrowForItsTextShowsTheFirstLine) {
  widget->SetHeight(24);
  for (const Alignment vertical : {Alignment::kCenter, Alignment::kEnd}) {
    label->SetVAlign(vertical);
    label->SetText(u"Much too long for one line of this label, or even for two of them");
    const std::vector<TextLine> lines(label->GetLayout().Lines().begin(),
                                      label->GetLayout().Lines().end());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().start, 0);
    // Centred or set at the bottom, a text taller than 24 pixels would push its first line above
    // the top edge; the baseline has to stay within the label.
    EXPECT_GT(lines.front().baseline, 0);
    EXPECT_LE(lines.front().baseline, 24);
  }
}

TEST_F(Text, FindsAndDrawsTheCaret) {
  label->SetCaretShown(true);
  widget->QueueRedraw();
  EXPECT_EQ(InkIn(kLabelArea).Width(), 1);
  EXPECT_EQ(InkIn(kLabelArea).Height(), 16);

  label->SetVAlign(Alignment::kStart);
  label->SetText(u"abc\nabcdef\n");
  // 11 is the length of the text: 3 + 1 + 6 + 1. The caret stands after the last newline, on an
  // empty third line.
  label->SetCaretIndex(11);
  const CTextLayout& layout = label->GetLayout();
  const int two = MeasureTextWidth(u"ab", kFont);
  // Row 1 starts at index 4, and the point just after "ab" adds 2.
  EXPECT_EQ(layout.CharIndexAt(1, two + 1), 6);
  // Far to the right of row 0 the index stops before the newline, at 3, and does not run on into
  // the next row.
  EXPECT_EQ(layout.CharIndexAt(0, 500), 3);
  // The x is one pixel short of the end of "ab". Going up it gives 2 on row 0; going down it gives
  // 5 on row 1, which is the row's start 4 plus 1.
  EXPECT_EQ(layout.CaretColumnAt(KeyAction::kUp, 0, two - 1), 2);
  EXPECT_EQ(layout.CaretColumnAt(KeyAction::kDown, 1, two - 1), 5);
  // Below y = 44 there is no text, so ink one pixel wide can only be the caret.
  EXPECT_EQ(InkIn({0, 44, 200, 100}).Width(), 1);
}

TEST_F(Text, AShadowFallsBelowAndToTheRight) {
  label->SetVAlign(Alignment::kStart);
  label->SetText(u"Shade");
  const PixelRect plain = InkIn(kLabelArea);
  label->SetShadow(0xffff0000, 4);
  widget->SetDrawShadow(true);
  EXPECT_GT(InkIn(kLabelArea).right, plain.right);
  EXPECT_GT(InkIn(kLabelArea).bottom, plain.bottom);
}

TEST_F(Text, OnlyRealFontsAreLoaded) {
  constexpr EFI_GUID kId = "11111111-2222-3333-4444-555555555555"_guid;
  // A font cut off after 100 bytes has to be refused.
  EXPECT_FALSE(LoadFont(kId, BuiltinFont().first(100)));
  EXPECT_TRUE(LoadFont(kId, BuiltinFont()));
  const int width = MeasureTextWidth(u"Font", {kId, 18});
  UnloadFonts();
  // The id is no longer loaded, yet text can still be measured with it, at the width of the
  // built-in font.
  EXPECT_EQ(MeasureTextWidth(u"Font", {kId, 18}), width);
}

TEST_F(Text, TheHintFitsAroundItsText) {
  CHintPopup* hint = GetRootControl()->GetHint();
  hint->SetText(u"Temperature\nFan power");
  hint->GetWidget()->SetPosition({300, 300});
  hint->GetWidget()->SetVisible(true);
  // The test sets only the position; the 306 by 42 come from the two lines of text.
  EXPECT_EQ(InkIn({250, 250, 700, 400}), PixelRect::FromSize(300, 300, 306, 42));
}

TEST_F(Text, ABlurSpreadsTheGlyphs) {
  // The margins leave room for the blur to spread to all sides within the label.
  label->SetMargins(20, 20);
  label->SetText(u"H");
  const PixelRect sharp = InkIn(kLabelArea);
  label->SetBlurRadius(4);
  widget->QueueRedraw();
  EXPECT_TRUE(InkIn(kLabelArea).Contains(sharp.Grown(2)));
  // Every pixel of the thin strokes loses some of its strength, so none is left fully white.
  EXPECT_EQ(CountPixels(kLabelArea, kOpaqueWhite), 0);
}

}  // namespace
