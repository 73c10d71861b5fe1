// What other drivers get from the graphical setup: their forms, and its services.

#include <gmock/gmock.h>

#include <cstring>
#include <vector>

#include "board/sample/sample_driver.h"
#include "board/setup/default_variables.h"
#include "forms/sample.h"
#include "front_end/advanced_mode/form_pages.h"
#include "platform/form_sets.h"
#include "platform/protocol.h"
#include "platform/protocols/post_service.h"
#include "platform/protocols/setup_access.h"
#include "platform/uefi/graphics.h"
#include "platform/uefi/hii.h"
#include "platform/uefi/services.h"
#include "platform/variables/front_end.h"
#include "platform/variables/setup.h"
#include "setup_core/actions/setup_actions.h"
#include "setup_core/data/tables.h"
#include "tests/harness/setup_machine.h"
#include "tests/setup_core/ifr_builder.h"
#include "toolkit/keyboard/keyboard_bridge.h"

namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

constexpr char kSample[] = "Sample Storage Controller";

class DriverForms : public testing::Test {
 protected:
  // The switch must be set before the power comes on. A second call in a test powers on again, so
  // the values read afterwards are what was saved, and edits left unsaved are gone.
  SetupMachine& OpenSample() {
    machine.SetSwitches(board::kSampleSwitch);
    return machine.PowerOnIntoSetup().Open("Advanced").Open(kSample);
  }

  SetupMachine machine;
};

TEST_F(DriverForms, TakeTheValueThatTheDriverHandsBackAndSaveIt) {
  // The driver answers the entry of 50 with 56, the next multiple of eight, and the row has to
  // show the answer instead of the typed number. An entry of 64, as in later tests, stays as it
  // is.
  EXPECT_EQ(OpenSample().Enter("Queue Depth", "50").ValueOf("Queue Depth"), "56");
  // Leaving the form set with the value unsaved asks first, and Cancel stays with it.
  EXPECT_TRUE(machine.Press(Key::kEscape).Shows("Quit without saving?"));
  EXPECT_EQ(machine.Click("Cancel").FormTitle(), kSample);
  EXPECT_TRUE(machine.Press(Key::kF10).Shows("Queue Depth [32]->[56]"));
  machine.Click("Ok").AwaitReset();
  EXPECT_EQ(OpenSample().ValueOf("Queue Depth"), "56");
  EXPECT_TRUE(machine.Click("Last Modified").Shows("Queue Depth [32]->[56]"));
}

TEST_F(DriverForms, KeepWhatTheDriverHoldsWhenItRefusesAChangeAfterTheFact) {
  // The refusal comes after the text was already taken, so the old name has to be put back.
  // Reading it again after leaving and opening the form shows that the value itself went back and
  // not just the text on the screen.
  OpenSample().Open("Array").Enter("Array Name", "Two Words");
  EXPECT_EQ(machine.ValueOf("Array Name"), "Volume0");
  EXPECT_EQ(machine.Press(Key::kEscape).Open("Array").ValueOf("Array Name"), "Volume0");

  machine.Enter("Array Name", "Scratch").Press(Key::kF10).Click("Ok").AwaitReset();
  EXPECT_EQ(OpenSample().Open("Array").ValueOf("Array Name"), "Scratch");
}

TEST_F(DriverForms, ShowWhatTheDriverChangedByItselfWhenEnteredAgain) {
  // Two edits meet here: the user sets Reserved Commands to 6 without saving, then the driver
  // writes 9 for it and turns the write cache off in its own store. The user's 6 has to win over
  // the 9, while the untouched Write Cache follows the store.
  OpenSample().Enter("Reserved Commands", "6");
  machine.Call([] {
    auto settings =
        board::ReadStoreAs<board::sample_forms::SettingsStore>(board::sample_forms::kSettingsStore);
    settings.write_cache = 0;
    settings.queue_reserve = 9;
    board::WriteStore(board::sample_forms::kSettingsStore, BytesOf(settings));
  });
  // Going down to a sub-form and back makes the setup enter the driver's form again, which is when
  // it picks up the store's contents.
  machine.Open("Array").Press(Key::kEscape);
  EXPECT_EQ(machine.ValueOf("Write Cache"), "Off");
  EXPECT_EQ(machine.ValueOf("Reserved Commands"), "6");

  // The old value stays 4, not the 9 that the driver wrote meanwhile, and Write Cache is not
  // listed because the user did not change it.
  EXPECT_TRUE(machine.Press(Key::kF10).Shows("Reserved Commands [4]->[6]"));
  EXPECT_FALSE(machine.Shows("Write Cache"));
}

TEST_F(DriverForms, KeepTheSetupOpenAndUnloggedWhileOneForbidsSaving) {
  // 40 reserved commands exceed the queue depth of 32, which the driver's form forbids at saving.
  // Fast Boot is a valid change of the board's own form, made to see whether it slips through by
  // itself.
  OpenSample().Enter("Reserved Commands", "40").Open("Boot").Choose("Fast Boot", "Disabled");
  const auto before = machine.nvram().Stored();

  machine.Press(Key::kF10).Click("Ok");
  EXPECT_TRUE(machine.Shows("More commands are reserved than the queue holds."));
  EXPECT_EQ(machine.Click("Ok").ShownPage(), "advanced mode");
  // The whole variable store is compared, so neither Fast Boot, nor a driver value, nor an entry
  // in the change log may have been written by the refused save.
  EXPECT_EQ(machine.nvram().Stored(), before);
}

TEST_F(DriverForms, FollowTheDriversRequests) {
  OpenSample().Enter("Queue Depth", "64").Open("Discard Changes");
  EXPECT_EQ(machine.ValueOf("Queue Depth"), "32");

  // Applying saves without F10, and leaving goes up one form to Advanced. The restart then shows
  // that the 64 was stored and not just held in memory.
  machine.Enter("Queue Depth", "64").Open("Apply Changes and Leave");
  EXPECT_EQ(machine.FormTitle(), "Advanced");
  machine.Open(kSample).Open("Maintenance").Open("Restart the System");
  EXPECT_TRUE(machine.Click("Ok").AwaitReset());
  EXPECT_EQ(OpenSample().ValueOf("Queue Depth"), "64");
}

TEST_F(DriverForms, ApplyAndDiscardTheirSubFormsAndNothingElse) {
  machine.SetSwitches(board::kSampleSwitch);
  machine.PowerOnIntoSetup().Open("Boot").Choose("Fast Boot", "Disabled");
  machine.Open("Advanced").Open(kSample);
  // Both edits are made in the sub-form, but applied from the form above it, so applying has to
  // reach the whole form set. The 13 entered next is discarded in the same way, which leaves the
  // applied 12.
  machine.Open("Array").Enter("Array Name", "Scratch").Enter("Array Number", "12");
  EXPECT_EQ(machine.Press(Key::kEscape).Open("Apply Changes").FormTitle(), kSample);

  machine.Open("Array").Enter("Array Number", "13").Press(Key::kEscape);
  EXPECT_EQ(machine.Open("Discard Changes and Leave").FormTitle(), "Advanced");
  EXPECT_EQ(machine.Open(kSample).Open("Array").ValueOf("Array Number"), "12");
  EXPECT_EQ(machine.Open("Boot").ValueOf("Fast Boot"), "Disabled");

  // Powering on again tells the two apart: the driver's name was stored by its apply, while Fast
  // Boot, which was not saved, is back at Enabled.
  EXPECT_EQ(OpenSample().Open("Array").ValueOf("Array Name"), "Scratch");
  EXPECT_EQ(machine.Open("Boot").ValueOf("Fast Boot"), "Enabled");
}

TEST_F(DriverForms, AskTheDriverBeforeFollowingALinkAndStayWhenItRefuses) {
  struct Asked {
    EFI_QUESTION_ID question;
    uint8_t type;
    bool zero;
  };
  std::vector<Asked> asked;
  // The handler reads this variable through a reference, so the same handler refuses the link
  // first and allows it once the variable is changed below.
  EFI_STATUS answer = EFI_ACCESS_DENIED;
  OpenSample().Call([&] {
    board::SampleDriver()->OnQuestion(
        board::sample_forms::sample_set::kMaintenanceLinkQuestion,
        [&](const board::QuestionEvent& event) {
          // Other actions get plain success and are not recorded, so the length of the list counts
          // the times the driver was asked about following the link.
          if (event.action != EFI_BROWSER_ACTION_CHANGING) return EFI_SUCCESS;
          const EFI_IFR_TYPE_VALUE zero{};
          asked.push_back(
              {event.question, event.type, std::memcmp(&event.value, &zero, sizeof(zero)) == 0});
          return answer;
        });
  });

  machine.Open("Maintenance");
  EXPECT_EQ(machine.FormTitle(), kSample);
  EXPECT_EQ(machine.Focused(), "Maintenance");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].question, board::sample_forms::sample_set::kMaintenanceLinkQuestion);
  EXPECT_EQ(asked[0].type, EFI_IFR_TYPE_REF);
  EXPECT_TRUE(asked[0].zero);

  answer = EFI_SUCCESS;
  EXPECT_EQ(machine.Open("Maintenance").FormTitle(), "Maintenance");
  EXPECT_EQ(asked.size(), 2u);
}

// As a driver does that adds a row to its form while a sub-form of it is open: the form set is
// parsed anew, and the form that led there, now a row longer, is built again on another page.
TEST_F(DriverForms, ComeBackToTheRowThatLedDownWhenTheDriverRebuildsItsForms) {
  OpenSample().Open("Maintenance").Call([] {
    auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
    const Bytes packages = InsertAfter(board::sample_forms::sample_set::kFormSet.package_list,
                                       EFI_IFR_FORM_OP, TextOp());
    EXPECT_EQ(database->UpdatePackageList(
                  database, board::SampleDriver()->hii_handle(),
                  reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(packages.data())),
              EFI_SUCCESS);
  });
  ASSERT_EQ(machine.FormTitle(), "Maintenance");
  // The added row moves the links down by one, so returning by row number would focus the wrong
  // line. The focus has to be on the link itself, for Array as well as for Maintenance.
  EXPECT_EQ(machine.Press(Key::kEscape).Focused(), "Maintenance");
  EXPECT_EQ(machine.Open("Array").Press(Key::kEscape).Focused(), "Array");
}

TEST_F(DriverForms, SwitchACheckboxWithEnterSpaceOrASign) {
  const struct {
    const char* name;
    Key key;
  } kKeys[] = {{"Enter", Key::kEnter}, {"Space", Key::kSpace}, {"+", Key(u'+')}, {"-", Key(u'-')}};
  OpenSample();
  // Each key is pressed twice, On to Off and back to On, so every round starts from the same state
  // and a key that switches one way only is caught.
  for (const auto& [name, key] : kKeys) {
    SCOPED_TRACE(name);
    EXPECT_EQ(machine.Select("Write Cache").Press(key).ValueOf("Write Cache"), "Off");
    EXPECT_EQ(machine.Press(key).ValueOf("Write Cache"), "On");
  }
}

TEST_F(DriverForms, ReorderAnOrderedListByKeysAndPointerAndSaveEveryEntry) {
  constexpr char kOrder[] = "Spin-Up Order";
  OpenSample().Open("Maintenance");
  EXPECT_EQ(machine.ValueOf(kOrder), "Port 1, Port 2, Port 3, Port 4");
  // The entry chosen moves to the top.
  machine.Select(kOrder).Press(Key::kEnter).Press(Key::kDown, 2).Press(Key::kEnter);
  // Two Downs from Port 1 reach Port 3. It moves to the top and the others keep their order among
  // themselves; choosing Port 4 next gives 4, 3, 1, 2 in the same way.
  EXPECT_EQ(machine.ValueOf(kOrder), "Port 3, Port 1, Port 2, Port 4");
  machine.Click(kOrder).Click("Port 4");
  EXPECT_EQ(machine.ValueOf(kOrder), "Port 4, Port 3, Port 1, Port 2");
  // Leaving the pop-up without a choice changes nothing.
  machine.Click(kOrder).Press(Key::kEscape);
  EXPECT_EQ(machine.ValueOf(kOrder), "Port 4, Port 3, Port 1, Port 2");

  machine.Press(Key::kF10).Click("Ok").AwaitReset();
  EXPECT_EQ(OpenSample().Open("Maintenance").ValueOf(kOrder), "Port 4, Port 3, Port 1, Port 2");
}

TEST_F(DriverForms, ShowTheOldOrderAgainAndAskNoResetWhenTheDriverRefusesANewOne) {
  constexpr char kOrder[] = "Spin-Up Order";
  OpenSample().Open("Maintenance");
  ASSERT_FALSE(gResetNeeded);
  // The driver refuses an order that begins with Port 2. The old order is shown again and no reset
  // is asked for; Port 3 at the top is accepted and does set the flag.
  machine.Click(kOrder).Click("Port 2");
  EXPECT_EQ(machine.ValueOf(kOrder), "Port 1, Port 2, Port 3, Port 4");
  EXPECT_FALSE(gResetNeeded);
  machine.Click(kOrder).Click("Port 3");
  EXPECT_EQ(machine.ValueOf(kOrder), "Port 3, Port 1, Port 2, Port 4");
  EXPECT_TRUE(gResetNeeded);
}

TEST_F(DriverForms, TakeSignsAsCharactersOfAText) {
  OpenSample().Open("Array").Enter("Array Name", "iqn.2020-01+a");
  EXPECT_EQ(machine.ValueOf("Array Name"), "iqn.2020-01+a");
}

TEST_F(DriverForms, CloseOnlyTheOnScreenKeyboardOnEscape) {
  OpenSample().Open("Array");
  machine.Click(machine.ValueOf("Array Name"));
  ASSERT_TRUE(IsOnScreenKeyboardShown());
  // Seven Backspaces remove the seven characters of Volume0. Escape closes the keyboard and leaves
  // the form and the unfinished entry alone, so Enter still takes Fast; the next Escape leaves the
  // form.
  machine.Press(Key::kBackspace, 7).Type("Fast").Press(Key::kEscape);
  EXPECT_FALSE(IsOnScreenKeyboardShown());
  EXPECT_EQ(machine.FormTitle(), "Array");
  EXPECT_EQ(machine.Press(Key::kEnter).ValueOf("Array Name"), "Fast");
  EXPECT_EQ(machine.Press(Key::kEscape).FormTitle(), kSample);
}

TEST_F(DriverForms, ShowWhatTheDriverSignalsWithoutDisturbingAnEntry) {
  const int before = std::stoi(OpenSample().ValueOf("Seconds Online"));
  EXPECT_NEAR(std::stoi(machine.Wait(10s).ValueOf("Seconds Online")), before + 10, 1);

  // Three seconds between the digits let the driver signal its counter in mid-entry. Had the
  // refresh reset the field, the 6 would be lost and the result would not be 64.
  machine.Select("Queue Depth").Type("6").Wait(3s).Type("4").Press(Key::kEnter);
  EXPECT_EQ(machine.ValueOf("Queue Depth"), "64");
}

TEST_F(DriverForms, LeaveWhatTheDriverCountsByItselfOutOfTheChanges) {
  // The bracket matters: a listed change reads as the name, then the old and new values in
  // brackets, so this text matches such a line but not the Seconds Online row of the form itself.
  const std::string counted = "Seconds Online [";
  OpenSample().Wait(5s);
  EXPECT_TRUE(
      machine.Press(Key::kF10).Shows("You have not made any changes to the BIOS settings."));
  EXPECT_THAT(machine.Texts(), Not(Contains(HasSubstr(counted))));

  machine.Press(Key::kEscape).Enter("Queue Depth", "50").Wait(5s).Press(Key::kF10);
  EXPECT_TRUE(machine.Shows("Queue Depth [32]->[56]"));
  EXPECT_THAT(machine.Texts(), Not(Contains(HasSubstr(counted))));
  machine.Click("Ok").AwaitReset();
  const Bytes log = machine.nvram().Read(kChangeLogName, kFrontEndVariableGuid);
  std::u16string lines(log.size() / sizeof(char16_t), u'\0');
  std::memcpy(lines.data(), log.data(), lines.size() * sizeof(char16_t));
  // Finding the real change first proves that the log was written and read; the absence of the
  // counter would prove nothing in an empty log.
  EXPECT_NE(lines.find(u"Queue Depth [32]->[56]"), std::u16string::npos);
  EXPECT_EQ(lines.find(u"Seconds Online ["), std::u16string::npos);
  EXPECT_THAT(machine.PowerOnIntoSetup().Click("Last Modified").Texts(),
              Not(Contains(HasSubstr(counted))));
}

TEST_F(DriverForms, ComputeAValueFromAFormMap) {
  OpenSample().Open("Array").Choose("Stripe Size", "128 KiB");
  EXPECT_EQ(machine.ValueOf("Stripe Size in KiB"), "128");
}

TEST_F(DriverForms, KeepATimeInTheirVariableApartFromTheClock) {
  OpenSample().Open("Maintenance").Open("Check Time").Press(Key::kUp).Press(Key::kEnter);
  EXPECT_EQ(machine.ValueOf("Check Time"), "04:00:00");
  // The hour of the machine's clock still reads 9, so the 4 entered went to the driver's variable
  // and did not set the clock.
  EXPECT_EQ(machine.clock().Now().Hour, 9);
}

TEST_F(DriverForms, ComeAndGoWhileTheSetupRuns) {
  // No switch is set here. Installing the driver while Advanced is open must add its link to the
  // form already shown, or Open would not find it.
  machine.PowerOnIntoSetup().Open("Advanced").Call(board::InstallSampleDriver).Open(kSample);
  ASSERT_EQ(machine.ValueOf("Queue Depth"), "32");

  machine.Call([] {
    auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
    // The handle is taken from the page on the screen, so the form set disappears from under its
    // own open form. The setup has to fall back to Advanced, drop the link and go on working.
    database->RemovePackageList(database, FindBoundPage(gShownPageIndex)->hii_handle);
  });
  EXPECT_EQ(machine.FormTitle(), "Advanced");
  EXPECT_THAT(machine.Prompts(), Not(Contains(kSample)));
  EXPECT_EQ(machine.Open("Boot").Choose("Fast Boot", "Disabled").ValueOf("Fast Boot"), "Disabled");
}

TEST_F(DriverForms, AreShownAloneBySendFormBeforeTheSetupProper) {
  machine.SetSwitches("sample=send-form").PowerOn();
  // The driver's form comes up during the boot, before the setup is entered, so the test has to
  // run the machine until its title appears.
  ASSERT_TRUE(machine.RunUntil([&] { return machine.FormTitle() == kSample; }));
  EXPECT_FALSE(machine.Wait(1s).Shows("Boot"));

  machine.Press(Key::kEscape).Click("Ok");
  EXPECT_EQ(machine.EnterSetup().Open("Boot").ValueOf("Fast Boot"), "Enabled");
}

TEST_F(DriverForms, AreSavedFromSendFormWithoutTouchingTheBoardsSettings) {
  // Saved first with a value other than the default. If F5 or F10 in the driver's lone form
  // reached beyond the driver's settings, Fast Boot would not still be Disabled at the end.
  machine.PowerOnIntoSetup().Open("Boot").Choose("Fast Boot", "Disabled");
  machine.Press(Key::kF10).Click("Ok").AwaitReset();

  machine.SetSwitches("sample=send-form").PowerOn();
  ASSERT_TRUE(machine.RunUntil([&] { return machine.FormTitle() == kSample; }));
  machine.Wait(1s).Press(Key::kF5).Click("Ok").Enter("Queue Depth", "64");
  EXPECT_TRUE(machine.Press(Key::kF10).Click("Ok").AwaitReset());

  EXPECT_EQ(OpenSample().ValueOf("Queue Depth"), "64");
  EXPECT_EQ(machine.Open("Boot").ValueOf("Fast Boot"), "Disabled");
}

TEST_F(DriverForms, AreRefusedToSendFormInsideTheSetup) {
  EFI_STATUS status = EFI_SUCCESS;
  OpenSample().Call([&] { status = board::SendSampleForm(); });
  EXPECT_TRUE(machine.Shows("SendForm Unsupported"));
  EXPECT_EQ(machine.Click("Ok").FormTitle(), kSample);
  EXPECT_EQ(status, EFI_UNSUPPORTED);
}

// Asks through the POST service. The answer stays empty until the box is closed.
void Ask(SetupMachine& machine, const char16_t* text, uint8_t type,
         std::optional<uint8_t>& answer) {
  // The service call lasts until the box is closed, while Call hands control back to the test with
  // the box still open. The answer is therefore captured by reference and must outlive the box;
  // the rest is copied.
  machine.Call([=, &answer] {
    uint8_t result = kPostBoxNoChoice;
    LocateProtocol<POST_SERVICE_PROTOCOL>()->ShowPostMessageBox(u"Title", text, type, &result);
    answer = result;
  });
}

TEST(MessageBox, AnswersWithTheButtonThatWasPressed) {
  const struct {
    uint8_t type;
    // Left edge of the button. With a width of 130, two buttons cover 520 to 650 and 660 to 790,
    // ten pixels apart, and a single one covers 480 to 610.
    int x;
    std::string button;
    uint8_t answer;
  } kCases[] = {
      {kPostBoxOk, 480, "Ok", kPostBoxFirstButton},
      {kPostBoxYesNo, 520, "Yes", kPostBoxFirstButton},
      {kPostBoxYesNo, 660, "No", kPostBoxSecondButton},
      {kPostBoxOkCancel, 520, "Ok", kPostBoxFirstButton},
      {kPostBoxOkCancel, 660, "Cancel", kPostBoxSecondButton},
  };
  SetupMachine machine;
  machine.PowerOnIntoSetup();
  for (const auto& box : kCases) {
    std::optional<uint8_t> answer;
    Ask(machine, u"Go on?", box.type, answer);
    EXPECT_EQ(machine.display().Pixel(5, 400) & 0xFFFFFF, 0x2B2C2Du);
    EXPECT_TRUE(PixelRect::FromSize(box.x, 534, 130, 35).Contains(*machine.PlaceOf(box.button)));
    // Title, message and one button make three texts, a second button makes four. The page under
    // the box must not add to them.
    EXPECT_EQ(machine.Texts().size(), box.type == kPostBoxOk ? 3u : 4u);

    EXPECT_EQ(machine.Click(box.button).Focused(), "System Language");
    EXPECT_EQ(answer, box.answer);
  }
}

TEST(MessageBox, LeavesTheQuestionUnderItUnanswered) {
  SetupMachine machine;
  std::optional<uint8_t> question, notice;
  Ask(machine.PowerOnIntoSetup(), u"Erase everything?", kPostBoxYesNo, question);
  // Right moves the choice from Yes to No before the second box opens, so the focus found after
  // closing it shows that the first box kept its state.
  Ask(machine.Press(Key::kRight), u"Something failed.", kPostBoxOk, notice);

  EXPECT_TRUE(machine.Press(Key::kEnter).Shows("Erase everything?"));
  EXPECT_EQ(machine.Focused(), "No");
  EXPECT_EQ(notice, kPostBoxFirstButton);
  EXPECT_EQ(machine.Press(Key::kF10).ShownPage(), "confirmation");
  EXPECT_FALSE(question);

  machine.Press(Key::kEscape);
  EXPECT_EQ(question, kPostBoxSecondButton);
}

TEST(ConsoleOutput, OfAnotherDriverIsPaintedOverWhenItReturns) {
  SetupMachine machine;
  machine.PowerOnIntoSetup();
  // Both sample points lie inside the 800 by 600 area that is blackened below, and are read
  // beforehand for comparison.
  const uint32_t clock = machine.display().Pixel(120, 60);
  const uint32_t form = machine.display().Pixel(400, 400);
  machine.Call([] {
    // What a driver's own message box does: text, and a box drawn over the setup's picture.
    gST->ConOut->OutputString(gST->ConOut, u"Error: please configure this first!\r\n");
    auto* screen = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
    EFI_GRAPHICS_OUTPUT_BLT_PIXEL black{};
    screen->Blt(screen, &black, EfiBltVideoFill, 0, 0, 0, 0, 800, 600, 0);
  });
  machine.Wait(100ms);
  EXPECT_EQ(machine.display().Pixel(120, 60), clock);
  EXPECT_EQ(machine.display().Pixel(400, 400), form);
}

TEST(SetupAccess, HandsOutTheWorkingValuesByExactName) {
  SetupMachine machine;
  machine.PowerOnIntoSetup().Open("Boot").Choose("Fast Boot", "Disabled");
  auto* access = LocateProtocol<SetupAccessProtocol>();
  ASSERT_TRUE(access);

  void* data = nullptr;
  uint64_t size = 0;
  // Set is only the beginning of the right name, and the next call has the right name under
  // another GUID. Both must fail, so name and GUID have to match in full.
  EXPECT_EQ(access->FindVariable(u"Set", &kSetupVariableGuid, &data, &size), EFI_NOT_FOUND);
  EXPECT_EQ(access->FindVariable(u"Setup", &kFrontEndVariableGuid, &data, &size), EFI_NOT_FOUND);
  ASSERT_EQ(access->FindVariable(u"Setup", &kSetupVariableGuid, &data, &size), EFI_SUCCESS);
  ASSERT_EQ(size, sizeof(SETUP_VARIABLE));
  // The change was not saved, so the 0 shows that the pointer leads to the setup's working values
  // and not to the stored variable.
  EXPECT_EQ(static_cast<SETUP_VARIABLE*>(data)->fast_boot, 0);

  machine.Call(access->LoadDefaultValues);
  // Read through the pointer obtained earlier: loading the defaults rewrites the same memory,
  // without a new lookup.
  EXPECT_EQ(static_cast<SETUP_VARIABLE*>(data)->fast_boot, 1);
}

}  // namespace
namespace {

// The board's form of a driver's devices, which lists what the chosen driver reports.
constexpr uint16_t kDeviceHealthForm = 10024;

TEST(DriverHealth, SaysSoWhenNothingIsListed) {
  constexpr char kNothingListed[] = "Nothing is listed here at present.";
  SetupMachine machine;
  machine.PowerOnIntoSetup().Open("Advanced").Open("Driver Health");
  EXPECT_TRUE(machine.Shows("No driver reports its health."));
  EXPECT_FALSE(machine.Shows(kNothingListed));

  // No driver has been chosen, so its form's list is empty and the form has nothing else.
  machine.Call(
      [] { ShowEnginePage(*FindPageByFormSetAndForm(kSetupFormSetGuid, kDeviceHealthForm)); });
  EXPECT_EQ(machine.FormTitle(), "Device Health");
  EXPECT_TRUE(machine.Shows(kNothingListed));
}

}  // namespace

namespace {

// The frame is freed while a boot from the easy mode runs, with a driver's form as its current one,
// and built again on the return; the driver's form set, removed or built anew by the boot, is
// followed once the setup runs again.
TEST(DriverFormSets, AreFollowedWhereABootFromTheSetupRemovedOrChangedThem) {
  for (const bool removed : {true, false}) {
    SCOPED_TRACE(removed ? "removed" : "changed");
    SetupMachine machine;
    machine.SetSwitches(board::kSampleSwitch);
    // Runs as the boot target. It removes or rebuilds the driver's form set while the setup is not
    // running, then returns an error so that the machine comes back to the setup.
    machine.AddProgram("Disk 3", [&](EFI_HANDLE, EFI_SYSTEM_TABLE*) {
      auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
      if (removed) {
        database->RemovePackageList(database, board::SampleDriver()->hii_handle());
      } else {
        const Bytes packages = InsertAfter(board::sample_forms::sample_set::kFormSet.package_list,
                                           EFI_IFR_FORM_OP, TextOp());
        database->UpdatePackageList(
            database, board::SampleDriver()->hii_handle(),
            reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(packages.data()));
      }
      return EFI_ABORTED;
    });
    machine.PowerOnIntoSetup().Open("Advanced").Open(kSample).Open("Maintenance");
    machine.Press(Key::kF7).Press(Key::kF8).Click("UEFI: Disk 3 (0MB) ").Wait(2s);
    ASSERT_EQ(machine.ShownPage(), "easy mode");
    machine.Press(Key::kF7);
    if (removed) {
      EXPECT_NE(machine.FormTitle(), "Maintenance");
      EXPECT_THAT(machine.Open("Advanced").Prompts(), Not(Contains(kSample)));
    } else {
      EXPECT_EQ(machine.FormTitle(), "Maintenance");
      EXPECT_EQ(machine.Press(Key::kEscape).Focused(), "Maintenance");
    }
    EXPECT_EQ(machine.Open("Boot").Choose("Fast Boot", "Disabled").ValueOf("Fast Boot"),
              "Disabled");
    EXPECT_TRUE(machine.Press(Key::kF10).Click("Ok").AwaitReset());
  }
}

}  // namespace
