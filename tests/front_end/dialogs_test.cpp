// The dialogs that other drivers raise, and the one that sets the clock.
#include <gmock/gmock.h>

#include "front_end/dialogs/confirm_page.h"
#include "front_end/dialogs/date_time_dialog.h"
#include "front_end/dialogs/list_popup.h"
#include "front_end/dialogs/progress_dialog.h"
#include "front_end/forms/engine_pages.h"
#include "front_end/page_model/modal.h"
#include "platform/protocol.h"
#include "platform/protocols/post_service.h"
#include "platform/protocols/setup_access.h"
#include "resources/strings/common.h"
#include "setup_core/hii/hii_strings.h"
#include "tests/harness/setup_machine.h"
#include "toolkit/timing/deferred_call.h"

namespace {

using testing::ElementsAre;

// Calls that open a dialog go through machine.Call, and the test then plays the user. Results land
// in the members below, so they can be looked at while the dialog is still open.
class Dialogs : public testing::Test {
 protected:
  void SetUp() override { machine.PowerOnIntoSetup(); }

  static POST_SERVICE_PROTOCOL& Post() { return *LocateProtocol<POST_SERVICE_PROTOCOL>(); }

  SetupMachine& AskForText(void* strings) {
    return machine.Call([this, strings] {
      LocateProtocol<SetupAccessProtocol>()->ShowEditBox(strings, StringId::kWarning,
                                                         StringId::kMonday, text, std::size(text));
    });
  }

  SetupMachine& ShowMenu() {
    // An empty status afterwards means that the menu is still open; a result left from an earlier
    // call would hide that.
    status.reset();
    return machine.Call([this] {
      status = Post().ShowPostMenu(nullptr, StringId::kBootMenuTitle, StringId::kBootMenuHelp,
                                   items.data(), items.size(), &selected);
    });
  }

  void AddItem(uint16_t string_id, PostMenuItemKind kind = PostMenuItemKind::kNormal) {
    items.emplace_back().string_id = string_id;
    items.back().kind = kind;
  }

  SetupMachine& OpenClockAt(uint16_t year, uint8_t month, uint8_t day) {
    // The time of day is kept, and the date alone is replaced.
    EFI_TIME time = machine.clock().Now();
    time.Year = year;
    time.Month = month;
    time.Day = day;
    machine.clock().Set(&time);
    return machine.Call(OpenDateTimeDialog);
  }

  SetupMachine machine;
  char16_t text[5] = u"old";
  std::vector<POST_MENU_ITEM> items;
  uint16_t selected = 0;
  std::optional<EFI_STATUS> status;
};

TEST_F(Dialogs, ProgressIsPaintedAtOnceAndLeavesInputAlone) {
  void* box = nullptr;
  const auto show = [&](PostInfoBoxAction action, size_t percent, void** handle) {
    return Post().ShowPostInfoBox(action, u"Update", u"Do not switch off.", nullptr, percent,
                                  handle, nullptr);
  };
  const auto bar_at = [&](int x) { return machine.display().Pixel(x, 465) & 0xFFFFFF; };
  machine.Call([&] {
    // At TPL_CALLBACK no timer callback of that level can run, so the pixels read below were
    // painted within the calls themselves.
    const size_t tpl = gBS->RaiseTPL(TPL_CALLBACK);
    show(PostInfoBoxAction::kOpen, 0, &box);
    // An update without the handle of an open box is refused.
    EXPECT_EQ(show(PostInfoBoxAction::kUpdate, 10, nullptr), EFI_UNSUPPORTED);
    EXPECT_EQ(show(PostInfoBoxAction::kUpdate, 45, &box), EFI_SUCCESS);
    // At 45 percent the bar's edge lies between these two columns.
    EXPECT_EQ(bar_at(475), 0xF08040u);
    EXPECT_EQ(bar_at(485), 0xFFFFFFu);
    gBS->RestoreTPL(tpl);
  });
  // Escape must not close the box: its texts are still there.
  machine.Press(Key::kEscape).Screenshot("progress");
  EXPECT_THAT(machine.Texts(), ElementsAre("Update", "Do not switch off.", "Progress: 45%"));

  machine.Call([&] { show(PostInfoBoxAction::kClose, 100, &box); });
  EXPECT_EQ(machine.Focused(), "System Language");
  EXPECT_EQ(machine.Press(Key::kF10).ShownPage(), "save and reset");
}

TEST_F(Dialogs, AwaitedProgressReturnsOnceItIsClosed) {
  // Without a handle to give back, the call waits until another call closes the box.
  machine.Call(
      [&] { status = ShowProgress(PostInfoBoxAction::kOpen, u"Update", u"", 0, nullptr); });
  EXPECT_TRUE(machine.Wait(1s).Shows("Update"));
  EXPECT_FALSE(status);
  machine.Call([] { ShowProgress(PostInfoBoxAction::kClose, nullptr, nullptr, 0, nullptr); });
  EXPECT_EQ(status, EFI_SUCCESS);
  EXPECT_EQ(machine.Focused(), "System Language");
}

TEST_F(Dialogs, EditBoxFillsTheBufferOnlyWhenItIsConfirmed) {
  AskForText(gEngineHiiHandle).Type("new").Screenshot("edit_box");
  EXPECT_THAT(machine.Texts(), ElementsAre("WARNING", "Monday", "new", "Ok", "Cancel"));
  machine.Click("Cancel");
  // A null string handle finds the same title as the engine's own.
  AskForText(nullptr).Type("new");
  EXPECT_TRUE(machine.Shows("WARNING"));
  machine.Press(Key::kEscape);
  EXPECT_EQ(std::u16string(text), u"old");

  // Four characters and the terminator fill the five elements of text, so the rest is cut.
  AskForText(nullptr).Type("abcdefg").Press(Key::kEnter);
  EXPECT_EQ(std::u16string(text), u"abcd");
  EXPECT_EQ(AskForText(nullptr).Type("x y").Click("Ok").ShownPage(), "advanced mode");
  EXPECT_EQ(std::u16string(text), u"x y");
}

TEST_F(Dialogs, MenuReportsTheCallersIndexOfTheEntryChosen) {
  // The caller's indices are Sunday 0, Monday 1, the entry not offered 2, Tuesday 3 and Friday 4.
  // The menu shows just Monday and Tuesday.
  AddItem(StringId::kSunday, PostMenuItemKind::kHidden);
  AddItem(StringId::kMonday);
  AddItem(kPostMenuNotOffered);
  AddItem(StringId::kTuesday);
  AddItem(StringId::kFriday, PostMenuItemKind::kExitKey);
  ShowMenu().Screenshot("list_popup");
  EXPECT_FALSE(machine.Shows("Sunday") || machine.Shows("English") || machine.Shows("Friday"));
  // Down moves from Monday to Tuesday, the second entry shown, which the caller knows as 3.
  machine.Press(Key::kDown).Press(Key::kEnter);
  EXPECT_EQ(status, EFI_SUCCESS);
  EXPECT_EQ(selected, 3);
  // The menu marks the entry that is not offered in the caller's own array.
  EXPECT_EQ(items[2].kind, PostMenuItemKind::kHidden);

  for (const char* button : {"Ok", "Cancel"}) {
    EXPECT_EQ(ShowMenu().Click(button).ShownPage(), "advanced mode");
    EXPECT_EQ(status, EFI_UNSUPPORTED);
  }
  EXPECT_EQ(ShowMenu().Press(Key::kTab).Focused(), "Ok");
  machine.Press(Key::kEscape);
  EXPECT_EQ(status, EFI_UNSUPPORTED);

  // Just the hidden Sunday is left, so there is nothing to choose, and the call fails without
  // waiting for a key.
  items.resize(1);
  EXPECT_TRUE(ShowMenu().Shows("No Valid File Available in the Selected File System"));
  EXPECT_EQ(status, EFI_UNSUPPORTED);
}

TEST_F(Dialogs, MenuAskedForOnAControlsBehalfTakesTheControlsState) {
  AddItem(StringId::kMonday);
  AddItem(StringId::kTuesday);
  const CONTROL_RECORD& first = *PageControls(*FindSetupFormPage(form_id::kStart)).begin();
  const Ref<MirroredControl> control = new MirroredControl(first);
  // A read-only control makes the menu read-only: the focus starts on Ok, and a click on an entry
  // does not end the menu.
  control->record.flags |= kControlReadOnly;

  machine.Call([&] { SetListPopupItem(control); });
  EXPECT_EQ(ShowMenu().Focused(), "Ok");
  machine.Click("Monday");
  EXPECT_FALSE(status);
  machine.Click("Cancel");
  EXPECT_EQ(status, EFI_UNSUPPORTED);

  // Clearing the control makes the entries selectable again.
  machine.Call([] { SetListPopupItem(nullptr); });
  EXPECT_EQ(ShowMenu().Focused(), "Monday");
  machine.Press(Key::kDown).Press(Key::kEnter);
  EXPECT_EQ(status, EFI_SUCCESS);
  EXPECT_EQ(selected, 1);
}

TEST_F(Dialogs, AMessageBoxsButtonsEndNoLaterDialog) {
  std::optional<bool> answer;
  machine.Call([&] { answer = ShowMessageBoxStrings(u"Flash", u"Update now?", Buttons::kYesNo); });
  machine.Click("Yes");
  ASSERT_EQ(answer, true);

  // A press of its button that comes late, while another dialog waits for its answer.
  bool ended = false;
  machine.Call([&] {
    // Queued before the modal loop starts, so it runs while that loop is already waiting.
    const Ref<CDeferredCall> late = new CDeferredCall(gShownPageNode->widget(), OnConfirmOk);
    late->Schedule();
    RunModalDialog();
    ended = true;
  });
  EXPECT_FALSE(ended);
  // Ends the loop properly, which also shows that it was still running.
  machine.Call(EndModalRun);
  EXPECT_TRUE(ended);
}

TEST_F(Dialogs, ClockFollowsTheTimeUntilItIsEditedAndCancelLeavesIt) {
  OpenClockAt(2024, 1, 31).Screenshot("date_time");
  const auto before = machine.Texts();
  // The texts change with the clock until the first key is typed, and stand still after it.
  EXPECT_NE(machine.Wait(2s).Texts(), before);
  const auto edited = machine.Type("7").Texts();
  EXPECT_EQ(machine.Wait(2s).Texts(), edited);
  machine.Click("Cancel");
  EXPECT_EQ(machine.clock().Now().Month, 1);
}

TEST_F(Dialogs, ClockKeepsTheDateInTheCalendar) {
  // Month 2 cuts day 31 to 29, as 2024 is a leap year, and 30 is then refused.
  OpenClockAt(2024, 1, 31).Type("2").Press(Key::kRight);
  EXPECT_TRUE(machine.Shows("29"));
  EXPECT_TRUE(machine.Type("30").Press(Key::kEnter).Shows("Invalid Input Range"));
  // Enter closes the message, and Right goes on to the year. 2150 becomes 2097, which is no leap
  // year, so the day drops to 28. Down then reaches the hour.
  machine.Press(Key::kEnter).Press(Key::kRight).Type("2150").Press(Key::kDown);
  machine.Type("23").Click("Save");

  const EFI_TIME now = machine.clock().Now();
  EXPECT_THAT((std::vector<int>{now.Year, now.Month, now.Day, now.Hour}),
              ElementsAre(2097, 2, 28, 23));
}

}  // namespace
