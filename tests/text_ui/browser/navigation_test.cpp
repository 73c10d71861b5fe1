#include "setup_core/data/tables.h"
#include "tests/text_ui/browser/browser.h"
#include "text_ui/screen/screen_buffer.h"
#include "text_ui/screen/text_mode.h"

namespace {

using namespace browser_forms::test_set;
using testing::ElementsAre;

TEST_F(Browser, LaysThePageOut) {
  EXPECT_EQ(TextAt(3, 1, 90), " Main  Security  Long");
  EXPECT_EQ(ColorsAt(4, 1), 0x71);
  EXPECT_EQ(TextAt(3, 3, 30), "Mode");
  EXPECT_EQ(TextAt(40, 3, 20), "[Enabled]");
  EXPECT_EQ(ColorsAt(40, 3), 0x7F);
  EXPECT_EQ(TextAt(67, 3, 30), "What the device does.");
  EXPECT_EQ(TextAt(67, 24, 30), "ESC: Exit");
  EXPECT_EQ(ValueOf("Version"), "1.2");
  EXPECT_TRUE(Shows("► Range"));

  Press(Key::kDown);
  EXPECT_EQ(SelectedPrompt(), "Flag");
  EXPECT_EQ(TextAt(67, 3, 30), "");
}

TEST_F(Browser, ConditionsGreyAndHideControls) {
  Press(Key('-')).Press(Key::kDown);
  EXPECT_EQ(SelectedPrompt(), "Limit");
  EXPECT_EQ(ColorsAt(kPromptColumn, 6), 0x78);
  EXPECT_EQ(TextAt(kPromptColumn, 7, 10), "Limit");
}

TEST_F(Browser, TabsWrapRound) {
  EXPECT_EQ((Press(Key::kLeft), CurrentForm()), kLongForm);
  EXPECT_EQ((Press(Key::kRight, 2), CurrentForm()), kSecurityForm);
  // A tab starts a new history, so Esc has nowhere to go and becomes a hot key.
  EXPECT_EQ((Press(Key::kEscape), CurrentForm()), kSecurityForm);
  Press(Key::kF1).Press(Key::kF1.WithShift());
  EXPECT_THAT(host_.function_keys, ElementsAre("escape", "help"));
}

TEST_F(Browser, APagesOwnHotKeyComesBeforeTheApplications) {
  static int presses;
  presses = 0;
  gApplication->current_page()->AddHotKey({.scan_code = SCAN_F1, .handler = [] { ++presses; }});
  Press(Key::kF1).Press(Key::kF2);
  EXPECT_EQ(presses, 1);
  EXPECT_THAT(host_.function_keys, ElementsAre("previous values"));
}

TEST_F(Browser, ThePageFilterChoosesTheTabs) {
  host_.page_filter = {{kGuid, kLongForm}, {kGuid, kMainForm}};
  gApplication->RebuildPages();
  RunFor(kSettleTime);
  EXPECT_EQ(TextAt(3, 1, 90), " Long  Main");
}

TEST_F(Browser, TabsThatDoNotFitAreShownAScreenAtATime) {
  host_.page_filter.assign(20, {kGuid, kMainForm});
  host_.page_filter.front() = {kGuid, kSecurityForm};
  gApplication->RebuildPages();
  RunFor(kSettleTime);
  EXPECT_EQ(TextAt(2, 1, 1) + TextAt(99, 1, 1), "◄");

  Press(Key::kRight);
  EXPECT_EQ(TextAt(2, 1, 10) + TextAt(99, 1, 1), "  Security►");
}

TEST_F(Browser, TheNarrowLayoutHasItsOwnColumnsAndClickRegions) {
  gScreenRows = kFallbackScreenRows;
  gScreenColumns = kFallbackScreenColumns;
  SetScreenLayout();
  gApplication->RebuildPages();
  RunFor(kSettleTime);
  EXPECT_EQ(TextAt(27, 3, 20), "[Enabled]");
  EXPECT_EQ(TextAt(54, 21, 20), "ESC: Exit");
  Click(60, 21);
  EXPECT_TRUE(Shows("Quit without saving?"));
  Press(Key::kEnter);
}

TEST_F(Browser, AGridWithoutALayoutHasNoClickRegions) {
  gScreenColumns = kFallbackScreenColumns;
  Click(70, 24).Click(60, 21);
  EXPECT_FALSE(Shows("Quit without saving?"));
}

TEST_F(Browser, TheRootPageListsItsOwnItems) {
  // Only a record that names a package gets a page.
  Pages()[kRootPage].hii_handle = Pages()[gApplication->current_page_index()].hii_handle;
  gApplication->RebuildPages();
  ASSERT_TRUE(gApplication->ShowPage(kRootPage, RedrawKind::kNewPage));
  RunFor(kSettleTime);
  EXPECT_EQ(SelectedPrompt(), "Load Fail-Safe Defaults");
  Press(Key::kUp);
  EXPECT_EQ(SelectedPrompt(), "Reset Without Saving");
  EXPECT_EQ(TextAt(kHelpColumn, 3, 30), "Abandon all Data");
}

TEST_F(Browser, ALongPageScrolls) {
  Press(Key::kLeft);
  EXPECT_TRUE(Shows("Row 24") && !Shows("Row 25"));
  EXPECT_EQ(TextAt(65, 3, 1) + TextAt(65, 4, 1) + TextAt(65, 26, 1) + TextAt(65, 27, 1), "▲█░▼");

  const std::pair<Key, const char*> steps[] = {
      {Key::kUp, "Row 30"},      {Key::kDown, "Explained"}, {Key::kPageDown, "Row 30"},
      {Key::kHome, "Explained"}, {Key::kEnd, "Row 30"},     {Key::kPageUp, "Explained"},
  };
  for (const auto& [key, prompt] : steps) {
    Press(key);
    EXPECT_EQ(SelectedPrompt(), prompt);
  }
  Press(Key::kDown, 25);
  EXPECT_EQ(SelectedPrompt(), "Row 25");
  EXPECT_EQ(TextAt(kPromptColumn, kFirstRow, 20), "Row 01");
}

TEST_F(Browser, ALongHelpTextScrolls) {
  Press(Key::kLeft);
  EXPECT_FALSE(Shows("twelfth"));
  Type(u"mm");
  EXPECT_EQ(TextAt(kHelpColumn, 13, 30), "The twelfth line");
  Type(u"k");
  EXPECT_FALSE(Shows("twelfth"));
  Type(u"m").Press(Key::kDown);
  EXPECT_FALSE(Shows("twelfth"));
}

TEST_F(Browser, ASubPageShowsOnlyItsTabAndEscapeReturns) {
  Select("Upper Bound").Press(Key::kEnter);
  EXPECT_EQ(SelectedPrompt(), "High");
  EXPECT_EQ(TextAt(3, 1, 90), " Main");
  EXPECT_EQ((Press(Key::kRight), CurrentForm()), kRangeForm);
  EXPECT_EQ((Press(Key::kEscape, 2), CurrentForm()), kMainForm);
}

TEST_F(Browser, AnInconsistentPageCannotBeLeft) {
  Select("Range").Press(Key::kEnter);
  Enter(u"50");
  for (const Key key : {Key::kEscape, Key::kDown}) {
    Press(key);
    EXPECT_TRUE(Shows("Low is above High"));
    Press(Key::kEnter);
    EXPECT_EQ(SelectedPrompt(), "Low");
  }
  EXPECT_THAT(host_.function_keys, testing::IsEmpty());
  Enter(u"2").Press(Key::kEscape);
  EXPECT_EQ(CurrentForm(), kMainForm);
}

TEST_F(Browser, AModalPageIsLeftOnlyThroughItsControls) {
  Select("Dialog").Press(Key::kEnter).Press(Key::kEscape).Press(Key::kF10);
  Click(70, 24);
  EXPECT_EQ(CurrentForm(), kDialogForm);
  EXPECT_THAT(host_.function_keys, testing::IsEmpty());
  EXPECT_EQ((Press(Key::kEnter), CurrentForm()), kMainForm);
}

TEST_F(Browser, ReferencesThatLeadNowhereStayOnThePage) {
  driver_.OnQuestion(kRangeLinkQuestion, [](const auto&) { return EFI_ACCESS_DENIED; });
  Select("Range").Press(Key::kEnter);
  EXPECT_EQ(CurrentForm(), kMainForm);

  Select("Nowhere").Press(Key::kEnter);
  EXPECT_EQ(CurrentForm(), kMainForm);
  EXPECT_THAT(host_.special_controls, ElementsAre(kNowhereQuestion));
}

TEST_F(Browser, NavigationLinesCanBeClicked) {
  Click(70, 20);
  EXPECT_TRUE(Shows("Scroll help area upwards"));
  Press(Key::kEnter);

  for (const uint32_t previous_values_or_defaults : {21, 22}) {
    Press(Key('+'));
    EXPECT_EQ(ValueOf("Mode"), "[Automatic]");
    Click(70, previous_values_or_defaults).Press(Key::kEnter);
    EXPECT_EQ(ValueOf("Mode"), "[Enabled]");
  }

  Press(Key('+'));
  Click(70, 24);
  EXPECT_TRUE(Shows("Quit without saving?"));
  Press(Key::kEscape);
  EXPECT_FALSE(finished());
  Click(1, 3, ClickKind::kSecondary).Press(Key::kEnter);
  EXPECT_TRUE(finished());
  EXPECT_EQ(Stored().mode, 1);
}

TEST_F(Browser, FollowsFormSetsThatComeAndGo) {
  Select("Limit");
  board::FormSetDriver late(browser_forms::late_set::kFormSet);
  late.Install();
  RunFor(1s);
  EXPECT_EQ(SelectedPrompt(), "Limit");

  const auto page = FindPageByFormSetGuid(browser_forms::late_set::kGuid);
  ASSERT_TRUE(page && gApplication->ShowPage(*page, RedrawKind::kNewPage));
  RunFor(kSettleTime);
  EXPECT_EQ(SelectedPrompt(), "Late Action");

  late.Uninstall();
  RunFor(1s);
  EXPECT_EQ(CurrentForm(), kMainForm);
  EXPECT_TRUE(Shows("Due Date"));
}

}  // namespace
