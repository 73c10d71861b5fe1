// The engine's forms in the advanced frame: finding one's way, and changing every kind of setting.

#include <gmock/gmock.h>

#include "front_end/advanced_mode/form_page_item.h"
#include "front_end/advanced_mode/form_pages.h"
#include "platform/variable.h"
#include "platform/variables/setup.h"
#include "setup_core/hii/languages.h"
#include "tests/harness/setup_machine.h"

namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::Not;
using testing::UnorderedElementsAreArray;

TEST(Forms, OpenAtTheStartFormUnderTheBoardsMenus) {
  SetupMachine machine;
  machine.PowerOnIntoSetup().Screenshot("advanced_main");

  EXPECT_EQ(machine.FormTitle(), "Main");
  EXPECT_THAT(machine.Texts(), IsSupersetOf({"Main", "Tuning", "Advanced", "Monitor", "Boot",
                                             "Tool", "Exit", "Hardware Monitor"}));
  EXPECT_EQ(machine.Focused(), "System Language");
  EXPECT_TRUE(machine.Shows("Choose the language of the setup."));
}

// Two steps right of Main pass Tuning and reach Advanced. Four steps left from there pass Tuning,
// Main and the favourites, which lie left of Main, and wrap round to Exit at the far end of the
// bar.
TEST(Forms, FollowTheArrowKeysAlongTheMenuBar) {
  SetupMachine machine;
  machine.PowerOnIntoSetup();

  // The second key comes while the first form is still fading out.
  EXPECT_EQ(machine.Press(Key::kRight, 2).FormTitle(), "Advanced");
  EXPECT_EQ(machine.Focused(), "Trusted Computing");
  EXPECT_EQ(machine.Press(Key::kLeft, 4).FormTitle(), "Exit");
}

// A menu keeps the form that was open under it: leaving Advanced for Boot and coming back lands on
// Serial Port again, not at the menu's top. Each step up then puts the focus on the row that led
// down, and Esc on the menu's own form asks about quitting.
TEST(Forms, LeadDownAndBackAgain) {
  SetupMachine machine;
  machine.PowerOnIntoSetup().Open("Advanced").Open("Onboard Devices Configuration");
  machine.Open("Serial Port Configuration").Screenshot("advanced_sub_form");
  EXPECT_EQ(machine.Focused(), "Serial Port");
  const std::string path = "Advanced\\Onboard Devices Configuration\\Serial Port Configuration";

  EXPECT_EQ(machine.Open("Boot").Open("Advanced").Focused(), "Serial Port");
  EXPECT_EQ(machine.Click(path).Focused(), "Serial Port Configuration");
  EXPECT_EQ(machine.Press(Key::kEscape).Focused(), "Onboard Devices Configuration");
  EXPECT_TRUE(machine.Press(Key::kEscape).Shows("Quit without saving?"));
  EXPECT_EQ(machine.Click("Cancel").Focused(), "Onboard Devices Configuration");
}

// The cell of the arrow that begins the current form's path.
PixelRect BackArrowCell() {
  // The list's first row carries the path, and that row's first child is the arrow. This holds on
  // a form below a menu, so one has to be open.
  const PageModelNode& back_row = *FormPageItem::Of(*gCurrentFormNode).list().children().front();
  return back_row.children().front()->widget()->GetBounds();
}

TEST(Forms, LeadBackOneFormFromAnywhereOnTheArrowBeforeTheirPath) {
  SetupMachine machine;
  machine.PowerOnIntoSetup().Open("Advanced").Open("Onboard Devices Configuration");
  // Measured once on the upper form and used for clicks on the lower one as well, which relies on
  // the arrow lying in the same place on both.
  const PixelRect cell = BackArrowCell();
  // Right and bottom lie just outside the cell, hence the - 1: a cell from 10 to 40 has its last
  // column at 39.
  const PixelPoint kPoints[] = {{cell.left, cell.top},
                                {cell.right - 1, cell.top},
                                {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2},
                                {cell.left, cell.bottom - 1},
                                {cell.right - 1, cell.bottom - 1}};
  for (const PixelPoint& at : kPoints) {
    SCOPED_TRACE(testing::Message() << "at " << at.x << "," << at.y);
    machine.Open("Serial Port Configuration");
    ASSERT_EQ(machine.FormTitle(), "Serial Port Configuration");
    machine.ClickAt(at.x, at.y);
    machine.Wait(1s);
    EXPECT_EQ(machine.FormTitle(), "Onboard Devices Configuration");
    EXPECT_EQ(machine.Focused(), "Serial Port Configuration");
  }
  // From a form under a menu, as Esc does.
  machine.ClickAt(cell.left + cell.Width() / 2, cell.top + cell.Height() / 2).Wait(1s);
  EXPECT_EQ(machine.FormTitle(), "Advanced");
  EXPECT_EQ(machine.Focused(), "Onboard Devices Configuration");
}

// Where the first row of the current form lies on the screen.
int FirstRowTop() {
  // The absolute position moves as the list scrolls, so two readings on one form tell whether it
  // has come back to the same place. Let a movement end before reading it.
  return FormPageItem::Of(*gCurrentFormNode).list().children().front()->widget()->GetAbsY();
}

// Focus on the first setting is not proof enough, as a list could stop scrolling once that row is
// in view and leave what lies above it cut off. Comparing the first row's place before and after
// catches that.
TEST(Forms, ComeBackToTheirOwnTopWithHomeOrRowByRow) {
  for (const bool row_by_row : {false, true}) {
    SCOPED_TRACE(row_by_row ? "Up" : "Home");
    SetupMachine machine;
    machine.PowerOnIntoSetup().Open("Tuning");
    const int top = FirstRowTop();
    machine.Press(Key::kEnd).Wait(1s);
    if (row_by_row) {
      // The bound of 100 ends the loop if Up never reaches the first setting; the focus check
      // below then fails and the test does not hang.
      for (int rows = 0; rows < 100 && machine.Focused() != "Overclock Tuner"; ++rows) {
        machine.Press(Key::kUp);
      }
    } else {
      machine.Press(Key::kHome);
    }
    machine.Wait(1s);
    EXPECT_EQ(FirstRowTop(), top);
    EXPECT_EQ(machine.Focused(), "Overclock Tuner");
  }
}

// Only two rows may show a bar: the focused one, and the one that lies under the pointer now, even
// when the rows have moved under a pointer that stands still.
void ExpectBarsOnTheFocusAndUnder(SetupMachine& machine, PixelPoint pointer) {
  std::vector<std::string> rows = {machine.Focused()};
  // An empty name means that the pointer is over no row. A pointed row that also has the focus is
  // listed once, because the matcher counts duplicates and would otherwise want two bars for it.
  const std::string pointed = machine.RowAt(pointer);
  if (!pointed.empty() && pointed != rows.front()) rows.push_back(pointed);
  EXPECT_THAT(machine.HighlightedRows(), UnorderedElementsAreArray(rows));
}

TEST(Forms, HighlightTheRowUnderAStillPointerAfterTheyHaveMoved) {
  SetupMachine machine;
  machine.PowerOnIntoSetup().Open("Tuning").Open("DRAM Timing Control");
  const PixelRect place = machine.PlaceOf("RAS# Active Time (tRAS)").value_or(PixelRect());
  // Taken before End scrolls the form, so the point stays fixed on the screen while another row
  // may come to lie under it.
  const PixelPoint pointer = {place.left + 5, (place.top + place.bottom) / 2};
  // The pointer comes to rest over a row of the scrolled form.
  machine.Press(Key::kEnd).Wait(1s).MoveTo(pointer.x, pointer.y);
  ExpectBarsOnTheFocusAndUnder(machine, pointer);

  // Back to Tuning, and into the form again.
  const struct {
    Key key;
    const char* name;
  } kSteps[] = {
      {Key::kHome, "Home"}, {Key::kEscape, "Esc"}, {Key::kEnter, "Enter"}, {Key::kEnd, "End"}};
  // Home and End scroll the rows under the pointer, while Esc and Enter change the whole form
  // under it. Enter finds its way back because Esc leaves the focus on the row of the form just
  // left.
  for (const auto& step : kSteps) {
    SCOPED_TRACE(step.name);
    machine.Press(step.key).Wait(1s);
    ExpectBarsOnTheFocusAndUnder(machine, pointer);
  }
  ASSERT_EQ(machine.FormTitle(), "DRAM Timing Control");

  SCOPED_TRACE("the wheel");
  const int top = FirstRowTop();
  for (int notch = 0; notch < 20; ++notch) machine.TurnWheel(1);
  machine.Wait(1s);
  EXPECT_GT(FirstRowTop(), top);
  ExpectBarsOnTheFocusAndUnder(machine, pointer);
}

// Hidden and greyed rows are told apart by two signs: a hidden one is missing from the form, while
// a greyed one is still shown but cannot take the focus.
TEST(Forms, HideAndGreyRowsAsTheirConditionsChange) {
  SetupMachine machine;
  machine.PowerOnIntoSetup().Open("Advanced").Open("Power Management");
  EXPECT_THAT(machine.Prompts(), Not(Contains("Hour")));

  machine.Choose("Power On by RTC", "Enabled");
  EXPECT_EQ(machine.Press(Key::kDown, 2).Focused(), "Hour");

  machine.Choose("ErP Ready", "Enabled");
  EXPECT_TRUE(machine.Shows("Hour"));
  // Hour is still on the screen, yet End has to settle on the last row that can be focused.
  EXPECT_EQ(machine.Press(Key::kEnd).Focused(), "Restore on AC Power Loss");
}

// What is typed need not be what is shown: 2f8 comes back in capitals, 30 settles at 28, and two
// minus keys end at -2 and are not kept as text. The asset tag is plain text and must come back
// unchanged.
TEST(Forms, TakeNumbersInEveryBase) {
  const struct {
    std::vector<std::string> path;
    std::string prompt, typed, shown;
  } kCases[] = {
      {{"Advanced", "USB Configuration"}, "Device Start-up Time-out (s)", "30", "28"},
      {{"Advanced", "Onboard Devices Configuration", "Serial Port Configuration"},
       "I/O Address (hexadecimal)",
       "2f8",
       "2F8"},
      {{"Tuning", "Power Delivery"}, "Package Power Limit (mW)", "88000", "88000"},
      {{"Tuning", "Power Delivery"}, "Temperature Offset (°C)", "--", "-2"},
      {{"Tool", "System Identity"}, "Asset Tag", "Rack 7", "Rack 7"},
  };
  SetupMachine machine;
  machine.PowerOnIntoSetup();
  for (const auto& setting : kCases) {
    for (const std::string& step : setting.path) machine.Open(step);
    // Esc and Enter leave the form and open it again, so the value must have outlasted the editor.
    machine.Enter(setting.prompt, setting.typed).Press(Key::kEscape).Press(Key::kEnter);
    EXPECT_EQ(machine.ValueOf(setting.prompt), setting.shown);
    // One Esc fewer than there are steps stops on the menu's own form: three steps take two.
    // Another would raise the question about quitting.
    machine.Press(Key::kEscape, setting.path.size() - 1);
  }
}

TEST(Forms, RefuseANumberOutOfRangeOnceAndReturnToIt) {
  const std::string prompt = "POST Delay Time (s)";
  SetupMachine machine;
  machine.PowerOnIntoSetup().Open("Boot").Open("Boot Configuration");

  // Leaving the field commits it just as Enter does.
  for (const Key key : {Key::kEnter, Key::kDown, Key::kF10}) {
    machine.Select(prompt).Type("99").Press(key);
    ASSERT_TRUE(machine.Shows("Invalid Input Range"));
    // Ok must close the box for good. A field that tried to commit the same 99 again on getting
    // the focus back would show it a second time.
    EXPECT_FALSE(machine.Click("Ok").Shows("Invalid Input Range"));
    EXPECT_EQ(machine.ValueOf(prompt), "3");
  }
}

TEST(Forms, AreWorkedWithThePointer) {
  SetupMachine machine;
  machine.PowerOnIntoSetup().Open("Advanced").Click("Onboard Devices Configuration");

  // HD Audio is the current value of Front Panel Type, and clicking a value opens its list.
  machine.Click("HD Audio").Screenshot("advanced_open_list");
  EXPECT_EQ(machine.Click("AC97").ValueOf("Front Panel Type"), "AC97");
  EXPECT_EQ(machine.Click("Off").ValueOf("Onboard Lighting"), "Off");
  EXPECT_EQ(machine.Click("LAN Controller").Focused(), "LAN Controller");
}

TEST(Forms, ShowTheRunningClockAndSetIt) {
  SetupMachine machine;
  machine.PowerOnIntoSetup();
  const std::string time = machine.ValueOf("System Time");
  EXPECT_NE(machine.Wait(2s).ValueOf("System Time"), time);

  // The editor's first field is the day. No refresh may overwrite it.
  machine.Select("System Date").Press(Key::kEnter).Press(Key::kUp).Wait(3s);
  machine.Screenshot("advanced_date_editor");
  // One Up takes the day from 14 to 15. The 3 seconds before Enter give the running clock time to
  // refresh under the open editor.
  EXPECT_EQ(machine.Press(Key::kEnter).ValueOf("System Date"), "03/15/2026");
  EXPECT_EQ(machine.clock().Now().Day, 15);
  EXPECT_EQ(machine.clock().Now().Hour, 9);

  // With the pointer: the button above a field raises it.
  machine.Click(machine.ValueOf("System Time"));
  const PixelRect hour = machine.PlaceOf(" 09 ").value();
  machine.ClickAt(hour.left + 30, hour.top - 25);
  machine.Screenshot("advanced_time_editor");
  machine.Click("Set");
  EXPECT_EQ(machine.clock().Now().Hour, 10);
}

TEST(Forms, SaveTheDefaultInPlaceOfAValueThatIsNotOffered) {
  SetupMachine machine;
  machine.PowerOn().AwaitBoot();
  Bytes setup = machine.nvram().Read(kSetupVariableName, kSetupVariableGuid);
  // The row offers no option with the value 77. at() throws if the variable is shorter than the
  // structure, where [] would write past its end.
  setup.at(offsetof(SETUP_VARIABLE, fast_boot_check)) = 77;
  machine.nvram().Write(kSetupVariableName, kSetupVariableGuid, setup,
                        machine.nvram().Find(kSetupVariableName, kSetupVariableGuid)->attributes);

  EXPECT_EQ(machine.PowerOnIntoSetup().Open("Boot").ValueOf("Start-up Checks"), "Partial");
  // Nothing was edited, yet saving has to write the default that the row shows; otherwise 77 would
  // stay stored behind a screen that says Partial.
  machine.Press(Key::kF10).Click("Ok").AwaitReset();
  setup = machine.nvram().Read(kSetupVariableName, kSetupVariableGuid);
  EXPECT_EQ(FastBootCheck{setup[offsetof(SETUP_VARIABLE, fast_boot_check)]},
            FastBootCheck::kPartial);
}

TEST(Forms, ChangeTheirLanguageAtOnce) {
  SetupMachine machine;
  machine.PowerOnIntoSetup().Choose("System Language", "Deutsch");
  EXPECT_EQ(GetPlatformLanguageCode(), "de-DE");
  EXPECT_THAT(machine.Texts(), IsSupersetOf({"Erweitert", "Systemsprache", "Zuletzt geändert",
                                             "Wählt die Sprache des Setups."}));

  // The same through the list in the top bar.
  machine.Press(Key::kTab).Press(Key::kRight).Press(Key::kEnter);
  machine.Screenshot("language_popup");
  EXPECT_EQ(machine.Click("English").ValueOf("System Language"), "English");
  EXPECT_EQ(GetPlatformLanguageCode(), "en-US");
}

TEST(Forms, ShowNoHintOverTheLanguageList) {
  const std::string hint = "Select your preferred language";
  SetupMachine machine;
  // Boot is opened first because the Main form also shows English, as the value of System
  // Language, and the pointer should go to the top bar.
  EXPECT_TRUE(machine.PowerOnIntoSetup().Open("Boot").PointAt("English").Shows(hint));
  EXPECT_FALSE(machine.Click("English").Shows(hint));
}

TEST(Forms, ListTheDefaultFavouritesAndReturnToThem) {
  const std::string csm = "CSM (Compatibility Support Module)";
  SetupMachine machine;
  machine.PowerOnIntoSetup().Press(Key::kLeft).Wait(500ms).Screenshot("advanced_favourites");
  const std::string favourites = machine.FormTitle();
  EXPECT_THAT(machine.Prompts(), IsSupersetOf({"Fast Boot", "SVM Mode"}));

  machine.Choose("Fast Boot", "Disabled").Open(csm);
  EXPECT_EQ(machine.Focused(), "Launch CSM");
  EXPECT_TRUE(machine.Shows(favourites + "\\" + csm));
  EXPECT_EQ(machine.Press(Key::kEscape).FormTitle(), favourites);
  // Both forms show one and the same setting, so a change made in the favourites is seen under
  // Boot as well.
  EXPECT_EQ(machine.Open("Boot").ValueOf("Fast Boot"), "Disabled");
}

TEST(BootForms, ReorderTheBootOptions) {
  SetupMachine machine;
  machine.PowerOnIntoSetup().Open("Boot").Screenshot("advanced_boot");
  const std::string first = machine.ValueOf("Boot Option #1");
  const std::string third = machine.ValueOf("Boot Option #3");
  ASSERT_THAT(third, HasSubstr("Disk 3"));

  // The two options trade places: 1, 2, 3 becomes 3, 2, 1. Had the others moved down, the third
  // place would now show the former second.
  EXPECT_EQ(machine.Choose("Boot Option #1", third).ValueOf("Boot Option #3"), first);
  machine.Press(Key::kF10).Click("Ok").AwaitReset();
  EXPECT_EQ(machine.PowerOn().AwaitBoot(), "Disk 3");
}

TEST(BootForms, BootAnOverrideUnlessAResetIsOwed) {
  SetupMachine machine;
  machine.PowerOnIntoSetup().Open("Boot");
  const std::string second = machine.ValueOf("Boot Option #2");
  EXPECT_EQ(machine.Open(second).AwaitBoot(), "Disk 2");

  machine.PowerOnIntoSetup().Open("Advanced").Open("CPU Configuration");
  // The changed SVM Mode calls for a reset, so the row that booted Disk 2 at once above now asks
  // first.
  machine.Choose("SVM Mode", "Enabled").Open("Boot").Open(second);
  ASSERT_TRUE(machine.Shows("Save configuration and reset?"));
  EXPECT_TRUE(machine.Click("Ok").AwaitReset());
}

TEST(BootForms, DropADeletedOptionAndKeepTheFunctionKeys) {
  SetupMachine machine;
  machine.PowerOnIntoSetup().Open("Boot");
  const std::string first = machine.ValueOf("Boot Option #1");

  machine.Open("Manage Boot and Driver Options").Choose("Delete Boot Option", first).Click("Ok");
  EXPECT_THAT(machine.Press(Key::kEscape).Prompts(), Not(Contains(first)));
  EXPECT_EQ(machine.Press(Key::kF10).ShownPage(), "save and reset");
}

TEST(BootForms, WarnWhenTheShellCannotStart) {
  constexpr char kNoFile[] = "No EFI shell file was found.";
  constexpr char kSecureBoot[] = "The Secure Boot is enabled";
  struct Case {
    bool secure_boot;
    bool shell_on_usb;  // One that fails when it is started.
    const char* cause;
  };
  // Only a shell that is there can have been kept out by Secure Boot.
  const Case cases[] = {
      {false, false, kNoFile},
      {true, false, kNoFile},
      {true, true, kSecureBoot},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.cause);
    SetupMachine machine;
    const uint8_t secure_boot = test.secure_boot;
    machine.nvram().Write(u"SecureBoot", kGlobalVariableGuid, BytesOf(secure_boot));
    if (test.shell_on_usb) {
      // The file on the drive names this program, so the shell is found and started, and then
      // fails. The cause shown therefore has to come from Secure Boot and not from a missing file.
      machine.AddProgram("shell", [](EFI_HANDLE, EFI_SYSTEM_TABLE*) { return EFI_ABORTED; });
      machine.usb().files[u"\\shell.efi"] = sim::SimulatedImage("shell");
    }
    machine.PowerOnIntoSetup().Open("Exit").Open("Launch EFI Shell");
    EXPECT_TRUE(machine.Shows("WARNING"));
    EXPECT_THAT(machine.Texts(), Contains(HasSubstr(test.cause)));
    // This compares pointers, not text, which works because the cases hold these very arrays. A
    // box that named both causes would fail here.
    EXPECT_THAT(machine.Texts(),
                Not(Contains(HasSubstr(test.cause == kNoFile ? kSecureBoot : kNoFile))));
    EXPECT_EQ(machine.Click("Ok").Focused(), "Launch EFI Shell");
  }
}

}  // namespace
