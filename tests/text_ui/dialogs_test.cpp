/*
 * Tests the message box, the edit box and the list popup by showing them on a simulated text
 * screen, sending keys and reading back the cells. A fixture's opener hands Show a callable that
 * runs the dialog until it is answered. The opener returns while the dialog still waits, so the
 * keys are pressed afterwards, and finished() tells when the dialog has ended. By then its result
 * lies in a member of the fixture. The progress bar is drawn directly instead, as it waits for no
 * key.
 */
#include "platform/format.h"
#include "resources/strings/common.h"
#include "setup_core/hii/hii_strings.h"
#include "tests/text_ui/text_screen.h"
#include "text_ui/dialogs/list_popup.h"
#include "text_ui/dialogs/message_box.h"
#include "text_ui/dialogs/popup_edit.h"
#include "text_ui/post_state.h"

namespace {

class MessageBox : public TextScreen {
 protected:
  // The callable is still running when Ask returns, so it holds copies of the message and the
  // type, not references to them.
  void Ask(const ENGINE_MESSAGE& message, uint8_t type) {
    Show([=, this] { answer_ = ShowQueryBox(message, type); });
  }
  void Ask(uint8_t type) { Ask(gEngineMessages[kMessageSaveAndReset], type); }

  // Also marks a box that is still unanswered: the custom button test runs its dialog until this
  // value changes.
  uint8_t answer_ = kPostBoxNoChoice;
};

TEST_F(MessageBox, IsCentredAroundItsText) {
  Ask(kPostBoxYesNo);
  const char* const rows[] = {
      "┌───────── Save & reset ────────┐", "│                               │",
      "│ Save configuration and reset? │", "│                               │",
      "├───────────────────────────────┤", "│        Yes        No          │",
      "└───────────────────────────────┘",
  };
  // The box is 33 cells by 7, so on a grid of 100 by 31 it starts at column 33 and row 12, with
  // halves rounded down.
  for (size_t row = 0; row < std::size(rows); ++row) EXPECT_EQ(TextAt(33, 12 + row, 33), rows[row]);
  // Column 42 is the Y of "Yes" and column 53 the N of "No". The button selected at the start has
  // its own colours.
  EXPECT_EQ(ColorsAt(42, 17), 0x0F);
  EXPECT_EQ(ColorsAt(53, 17), 0x1F);
}

TEST_F(MessageBox, Answers) {
  // Answers count buttons from 0, and the selection stops at the last one, so two steps right in a
  // Yes/No box still give 1. Escape in a box with only "Ok" gives 1, which is the index of no
  // button there. Custom buttons that were never set leave a box that Enter answers with 0.
  const struct {
    uint8_t type;
    std::vector<Key> keys;
    uint8_t answer;
  } cases[] = {
      {kPostBoxYesNo, {Key::kEnter}, 0},
      {kPostBoxYesNo, {Key::kRight, Key::kRight, Key::kEnter}, 1},
      {kPostBoxOkCancel, {Key::kRight, Key::kLeft, Key::kEnter}, 0},
      {kPostBoxOk, {Key::kEscape}, 1},
      {0x11, {Key::kRight, Key::kEnter}, 0},
      {0x09, {Key::kRight, Key::kEnter}, 0},
      {kPostBoxCustomButtons, {Key::kRight, Key::kEnter}, 0},
      {kPostBoxNoButtons, {Key::kEnter, Key::kEscape}, 1},
  };
  for (const auto& [type, keys, answer] : cases) {
    Ask(type);
    for (const Key key : keys) Press(key);
    // Without this stop, a box that is still open would be compared by the answer left from the
    // case before.
    ASSERT_TRUE(finished());
    EXPECT_EQ(answer_, answer) << "type " << int{type};
  }
}

TEST_F(MessageBox, CustomButtonsStopAtTheLast) {
  Show([&] {
    MESSAGE_BOX_OBJECT box;
    box.Initialize(gEngineMessages[kMessageSaveAndReset]);
    box.SetType(kPostBoxCustomButtons);
    box.SetCustomButtons({StringId::kYes, StringId::kNo, StringId::kCancel});
    box.SetCallback([&](uint8_t button) { answer_ = button; });
    RunDialog(box, [&] { return answer_ != kPostBoxNoChoice; });
  });
  EXPECT_EQ(TextAt(33, 17, 33), "│   Yes        No       Cancel  │");
  // Three steps from button 0 go to 1, then 2, and stay at 2 instead of wrapping round to the
  // first.
  Press(Key::kRight, 3).Press(Key::kEnter);
  EXPECT_EQ(answer_, 2);
}

// The text is one cell wide, so the buttons decide the width: "Ok Cancel" needs nine cells inside
// the frame.
TEST_F(MessageBox, AShortTextLeavesRoomForTheButtons) {
  const std::pair<uint8_t, const char*> cases[] = {
      {kPostBoxOk, "│ Ok│"},
      {kPostBoxOkCancel, "│Ok Cancel│"},
      {kPostBoxYesNo, "│ Yes No   │"},
  };
  for (const auto& [type, row] : cases) {
    Ask({0, AddString(u"?")}, type);
    EXPECT_TRUE(Shows(row)) << console().Text();
    Press(Key::kEnter);
  }
}

TEST_F(MessageBox, ATextTallerThanTheScreenIsCutAboveTheButtons) {
  std::u16string text;
  for (int line = 1; line <= 40; ++line) text += Format(u"Line number %d\r\n", line);
  Ask({StringId::kWarning, AddString(text)}, kPostBoxOk);
  // The lower right corner shows that the frame is closed on the screen, although 40 lines do not
  // fit in its 31 rows.
  for (const char* part : {"WARNING", "Line number 24", "Ok", "┘"}) EXPECT_TRUE(Shows(part));
  EXPECT_FALSE(Shows("Line number 25"));
}

TEST_F(MessageBox, IsVisibleEachTimeWhileBooting) {
  gPostState = PostState::kBooting;
  // The second round catches a box that is drawn only the first time, or that is not drawn again
  // after it was closed.
  for (int time = 0; time < 2; ++time) {
    Ask(kPostBoxOk);
    EXPECT_TRUE(Shows("Save configuration and reset?"));
    Press(Key::kEnter);
  }
}

TEST_F(MessageBox, GoesAwayOnlyInSetup) {
  // kInSetup has to come first: the box of kPostFlow stays on the screen after its answer and
  // would be found by the other check.
  for (const PostState state : {PostState::kInSetup, PostState::kPostFlow}) {
    gPostState = state;
    Ask(kPostBoxOk);
    Press(Key::kEnter);
    EXPECT_EQ(Shows("Save & reset"), state != PostState::kInSetup);
  }
}

TEST_F(MessageBox, CanBeAnsweredFromANotification) {
  Show([&] {
    // UEFI allows WaitForEvent only at TPL_APPLICATION, so at this level the box must get its keys
    // without it.
    const ScopedTpl notification(TPL_CALLBACK);
    answer_ = ShowQueryBox(gEngineMessages[kMessageSaveAndReset], kPostBoxYesNo);
  });
  Press(Key::kEnter);
  EXPECT_EQ(answer_, 0);
}

TEST_F(MessageBox, ProgressBar) {
  MESSAGE_BOX_OBJECT box;
  // The footer is set before Initialize and must survive it, as the last check shows.
  box.SetFooter(u"Please wait");
  box.Initialize(ENGINE_MESSAGE{0, AddString(std::u16string(50, u'x'))});
  box.SetType(kPostBoxProgress);
  // Fifty letters do not widen a progress box. Its 45 columns leave 43 between the borders, which
  // is the length of a full bar.
  ASSERT_EQ(box.width(), 45u);

  // The percentages also go down, so Draw must clear blocks of the longer bar before. 900 is held
  // to 100.
  for (const auto& [percent, blocks] : {std::pair{45, 15}, {1, 1}, {0, 0}, {100, 43}, {900, 43}}) {
    box.SetPercent(percent);
    box.Draw();
    // size() counts bytes of UTF-8, hence the factor for the length of one block character.
    EXPECT_EQ(TextAt(box.column() + 1, box.row() + box.height() - 2, 43).size(),
              blocks * std::string("█").size());
    EXPECT_TRUE(Shows(Format("─%d%%─", std::min(percent, 100))));
  }
  EXPECT_TRUE(Shows("─ Please wait ─"));
}

class EditBox : public TextScreen {
 protected:
  void Edit(size_t max_length, bool masked, std::u16string text = {}) {
    Show([=, this] {
      bool done = false;
      POPUP_EDIT_OBJECT box;
      box.Initialize(u"Name", max_length);
      box.SetMasked(masked);
      box.SetText(text);
      // Enter passes the text and Escape passes no value, which is how accepted_ tells them apart.
      box.SetCallback([&](std::optional<std::u16string_view> entered) {
        done = true;
        accepted_ = entered.has_value();
      });
      RunDialog(box, [&] { return done; });
      // Read from the box and not from the callback, so that the text is known after Escape too.
      // It is copied because the box ends with this callable.
      text_ = box.text().view();
    });
  }

  bool accepted_ = false;
  std::u16string text_;
};

TEST_F(EditBox, MasksAndRejects) {
  Edit(4, /*masked=*/true);
  Type(u"1é2345").Press(Key::kF1);
  EXPECT_TRUE(Shows("│****  │"));
  // The three are the é, which a masked box does not take, the 5, which comes when all four places
  // are full, and F1.
  EXPECT_EQ(host_.rejected_keys, 3);

  Press(Key::kEnter);
  EXPECT_TRUE(accepted_);
  EXPECT_EQ(text_, u"1234");
  EXPECT_FALSE(Shows("Name"));
}

TEST_F(EditBox, EscapeUndoesEveryChange) {
  Edit(8, /*masked=*/false, u"abc");
  Press(Key::kBackspace).Type(u"é");
  EXPECT_TRUE(Shows("abé"));
  Press(Key::kEscape);
  EXPECT_FALSE(accepted_);
  EXPECT_EQ(text_, u"abc");
}

TEST_F(EditBox, ATextWiderThanTheScreenWrapsInsideTheFrame) {
  // The 88 letters x fill whole lines, so the y stands alone at the start of the next one.
  Edit(89, /*masked=*/false, std::u16string(88, u'x') + u'y');
  EXPECT_TRUE(Shows("xx│"));
  EXPECT_TRUE(Shows("│y "));
}

TEST_F(EditBox, TheEndOfTheTextStaysInSightWhenWordsWasteRoom) {
  // Two such words need 101 cells and cannot share a line, so the text takes three lines, more
  // than its 152 characters would need if lines were filled. The typed letters land on the last
  // one.
  const std::u16string word(50, u'x');
  Edit(170, /*masked=*/false, word + u' ' + word + u' ' + word);
  Type(u"end");
  EXPECT_TRUE(Shows("xend"));
}

class Menu : public TextScreen {
 protected:
  static POST_MENU_ITEM Item(std::u16string_view text, PostMenuItemKind kind = {},
                             char16_t key = 0) {
    return {.string_id = AddString(text), .key = {.character = key}, .kind = kind};
  }

  // hidden_count is how many of the items are hidden; they still belong to the list and keep their
  // indexes.
  void Open(std::vector<POST_MENU_ITEM> items, size_t hidden_count = 0) {
    Show([=, this] {
      bool done = false;
      LIST_POPUP_OBJECT list;
      list.SetItems({OwnPackage(), AddString(u"Title"), AddString(u"Help"), items, hidden_count});
      list.SetCallback([&](std::optional<size_t> index) {
        done = true;
        choice_ = index;
      });
      RunDialog(list, [&] { return done; });
    });
  }

  std::optional<size_t> choice_;
};

TEST_F(Menu, KeysStepOverWhatCannotBeChosen) {
  const std::vector items = {Item(u"A"), POST_MENU_ITEM{},
                             Item(u"B", PostMenuItemKind::kDisabled, 'b'), Item(u"C", {}, 'c'),
                             Item(u"Secret", PostMenuItemKind::kHidden, 's')};
  // The indexes count all items, so C is 3 after the empty and the disabled one. Up from A wraps
  // round to C. The key of a disabled item does nothing, while the key of a hidden one chooses it
  // at once, without Enter.
  const std::pair<std::vector<Key>, std::optional<size_t>> cases[] = {
      {{Key::kDown, Key::kEnter}, 3},
      {{Key::kUp, Key::kEnter}, 3},
      {{Key::kDown, Key::kDown, Key::kPageDown, Key::kEnter}, 0},
      {{Key('b'), Key('c')}, 3},
      {{Key('s')}, 4},
      {{Key::kEscape}, std::nullopt},
  };
  for (const auto& [keys, choice] : cases) {
    Open(items, 1);
    for (const char* part : {"Title", "Help", "├──"}) EXPECT_TRUE(Shows(part));
    EXPECT_FALSE(Shows("Secret"));
    for (const Key key : keys) Press(key);
    ASSERT_TRUE(finished());
    EXPECT_EQ(choice_, choice);
    EXPECT_FALSE(Shows("Title"));
  }
}

TEST_F(Menu, ALongListScrollsWithTheSelection) {
  std::vector<POST_MENU_ITEM> items;
  for (int number = 1; number <= 25; ++number) items.push_back(Item(Format(u"Item %02d", number)));
  Open(items);
  for (const char* part : {"Item 01", "Item 19", "▲", "▼"}) EXPECT_TRUE(Shows(part));
  EXPECT_FALSE(Shows("Item 20"));

  // Nineteen items fit. Up from the first wraps to 25 and shows 07 to 25; of the 20 steps down,
  // one wraps to 01 and 19 lead to 20, which shows 02 to 20.
  Press(Key::kUp);
  EXPECT_TRUE(Shows("Item 25") && Shows("Item 07") && !Shows("Item 06"));
  Press(Key::kDown, 20);
  EXPECT_TRUE(Shows("Item 20") && Shows("Item 02") && !Shows("Item 01"));
}

TEST_F(Menu, NothingToChooseFromNeitherHangsNorChooses) {
  // The search for the next item that can be chosen must end even when there is none.
  Open({});
  Press(Key::kUp).Press(Key::kDown).Press(Key::kEnter);
  EXPECT_TRUE(finished());
  EXPECT_EQ(choice_, std::nullopt);

  Open({Item(u"A", PostMenuItemKind::kDisabled), POST_MENU_ITEM{}});
  Press(Key::kDown).Press(Key::kEscape);
  EXPECT_TRUE(finished());
}

}  // namespace
