// Saving, discarding and leaving.

#include <gmock/gmock.h>

#include "board/sample/sample_driver.h"
#include "front_end/boot_pages/start_page.h"
#include "platform/variables/front_end.h"
#include "support/text.h"
#include "tests/harness/setup_machine.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::MatchesRegex;
using testing::Not;

constexpr char kNoChanges[] = "You have not made any changes to the BIOS settings.";

// Splits the stored log into its lines. The variable holds UTF-16 strings one after the other,
// each ended by a zero, with the time of the save as the first.
std::vector<std::string> StoredLog(SetupMachine& machine) {
  const Bytes log = machine.nvram().Read(kChangeLogName, kFrontEndVariableGuid);
  std::vector<std::string> lines;
  for (size_t at = 0; at < log.size();) {
    const std::u16string line = Utf16FromBytes(std::span(log).subspan(at));
    lines.push_back(ToUtf8(line));
    // Steps over the line and its zero: "One" takes (3 + 1) * 2 = 8 bytes, so the next line starts
    // at byte 8. If the last line has no zero, this goes past the end and the loop stops just the
    // same.
    at += (line.size() + 1) * sizeof(char16_t);
  }
  return lines;
}

SetupMachine& TurnVirtualizationOn(SetupMachine& machine) {
  return machine.Open("Advanced").Open("CPU Configuration").Choose("SVM Mode", "Enabled");
}

TEST(SaveAndReset, KeepsAChangedSettingAcrossTheReset) {
  const std::string line = "Fast Boot [Enabled]->[Disabled]";
  SetupMachine machine;
  machine.PowerOnIntoSetup().Open("Boot").Choose("Fast Boot", "Disabled").Press(Key::kF10);
  machine.Screenshot("save_and_reset");
  EXPECT_TRUE(machine.Shows(line));
  ASSERT_TRUE(machine.Press(Key::kEnter).AwaitReset());

  EXPECT_EQ(machine.reset_type(), EfiResetWarm);
  // Exactly two lines. The time is matched loosely because the simulated clock runs on while the
  // test works through the setup.
  EXPECT_THAT(StoredLog(machine), ElementsAre(MatchesRegex(R"(\[2026/03/14 09:..:..\])"), line));
  EXPECT_EQ(machine.nvram().Read(kFavouritesName, kFrontEndVariableGuid).size(),
            16 * sizeof(MyFavEntry));
  // The second start finds the same NVRAM, so this value comes from the store and not from the
  // setup that was left.
  EXPECT_EQ(machine.PowerOnIntoSetup().Open("Boot").ValueOf("Fast Boot"), "Disabled");
  EXPECT_THAT(machine.Click("Last Modified").Texts(), IsSupersetOf(StoredLog(machine)));
}

// The setup is taken down while an option runs from it, and built again when the option returns: a
// change that was not saved is still one.
TEST(SaveAndReset, KeepsAChangeMadeBeforeABootThatReturned) {
  const std::string line = "Fast Boot [Enabled]->[Disabled]";
  SetupMachine machine;
  bool shell_ran = false;
  machine.AddProgram("shell", [&](EFI_HANDLE, EFI_SYSTEM_TABLE*) {
    shell_ran = true;
    // Returning at once is what brings the setup back. The flag above proves that the program ran
    // and that the launch did not merely fail.
    return EFI_ABORTED;
  });
  machine.usb().files[u"\\shell.efi"] = sim::SimulatedImage("shell");
  machine.PowerOnIntoSetup().Open("Boot").Choose("Fast Boot", "Disabled");
  machine.Call(LaunchShellPanel).Wait(1s);
  ASSERT_TRUE(shell_ran);
  EXPECT_EQ(machine.ValueOf("Fast Boot"), "Disabled");
  // Both sides of the line matter: the new value has to survive the rebuild, and so does the
  // stored one that it is compared with.
  EXPECT_TRUE(machine.Press(Key::kF10).Shows(line));
  ASSERT_TRUE(machine.Press(Key::kEnter).AwaitReset());
  EXPECT_THAT(StoredLog(machine), Contains(line));
  EXPECT_EQ(machine.PowerOnIntoSetup().Open("Boot").ValueOf("Fast Boot"), "Disabled");
}

TEST(SaveAndReset, LogsOnlyWhatIsSavedWhateverWasListedBefore) {
  SetupMachine machine;
  machine.PowerOnIntoSetup();
  EXPECT_TRUE(machine.Press(Key::kF10).Shows(kNoChanges));
  machine.Press(Key::kEscape).Open("Boot").Choose("Fast Boot", "Disabled");
  // Listed once, cancelled, then set back to what is stored. The log must be made from the values
  // at the save and not from this earlier list.
  machine.Press(Key::kF10).Click("Cancel").Choose("Fast Boot", "Enabled");

  // A lone minus takes the value from 0 down to -1, as the log shows below.
  machine.Open("Tuning").Open("Power Delivery").Enter("Temperature Offset (°C)", "-");
  machine.Open("Advanced").Open("Onboard Devices Configuration");
  machine.Select("Onboard Lighting").Press(Key::kEnter).Open("Serial Port Configuration");
  machine.Enter("I/O Address (hexadecimal)", "2E8").Press(Key::kF10).Click("Ok").AwaitReset();

  const std::vector<std::string> log = StoredLog(machine);
  // The time and three changes. A fourth change would be the Fast Boot line that was listed and
  // taken back.
  EXPECT_EQ(log.size(), 4u);
  EXPECT_THAT(log, IsSupersetOf({"Temperature Offset (°C) [0]->[-1]",
                                 "Onboard Lighting [Enabled]->[Disabled]",
                                 "I/O Address (hexadecimal) [3f8]->[2e8]"}));
}

TEST(SaveAndReset, WritesNoLogWithoutChangesAndUsesAFullResetWhenThatIsArmed) {
  constexpr uint16_t kResetPort = 0xCF9;
  SetupMachine machine;
  machine.PowerOnIntoSetup();
  // The armed bit is in the register before the reset. The expected 0x0E is this 0x08 with 0x06
  // added, so the write has to keep what it read.
  machine.registers[{HardwareSpace::kPort, kResetPort}] = 0x08;
  machine.Press(Key::kF10).Click("Ok");

  EXPECT_THAT(machine.writes, Contains(sim::HardwareWrite{HardwareSpace::kPort, kResetPort, 0x0E}));
  // Looked up with Find, since the point is that the variable does not exist at all, not that it
  // is empty.
  EXPECT_FALSE(machine.nvram().Find(kChangeLogName, kFrontEndVariableGuid));
}

constexpr char kNotSaved[] = "Settings Not Saved";
constexpr char kFastBootLine[] = "Fast Boot [Enabled]->[Disabled]";

// The message box's text, whole.
std::string NotSavedText(SetupMachine& machine) {
  // Stays empty when no such box is shown, and an empty text passes every Not(HasSubstr) check.
  // Tests therefore assert that kNotSaved is shown before they look for what is missing.
  std::string found;
  for (const std::string& text : machine.Texts()) {
    if (text.starts_with("These settings were not saved:")) found = text;
  }
  return found;
}

// Each way to save, from the Boot form with Fast Boot changed. Each ends on a box of the setup's:
// the list of changes, or the question.
struct WayToSave {
  const char* name;
  // Each function has to work twice from the Boot form in advanced mode: once against the refusing
  // store and once after it takes writes again.
  void (*save)(SetupMachine& machine);
  // Whether the way leaves the setup, by a reset or into the boot, once everything was stored.
  bool leaves;
  // Such a way switches to easy mode with F7, and a refused save leaves the setup there. The test
  // has to switch back before it can open a menu or save again.
  bool from_easy_mode = false;
};

const WayToSave kWaysToSave[] = {
    {"the change list of F10", [](SetupMachine& m) { m.Press(Key::kF10).Click("Ok"); }, true},
    {"Save Changes & Reset",
     [](SetupMachine& m) { m.Open("Exit").Open("Save Changes & Reset").Click("Ok"); }, true},
    {"Save Changes & Exit",
     [](SetupMachine& m) { m.Open("Exit").Open("Save Changes & Exit").Click("Ok"); }, true},
    {"Save Changes", [](SetupMachine& m) { m.Open("Exit").Open("Save Changes").Click("Ok"); },
     false},
    {"easy mode's F10", [](SetupMachine& m) { m.Press(Key::kF7).Press(Key::kF10).Click("Ok"); },
     true, true},
};

// Waits up to two seconds for a reset and then one for a boot. The waiting runs the machine, so a
// setup that stays open has moved on by about three seconds when this returns false.
bool LeftTheSetup(SetupMachine& machine) {
  return machine.AwaitReset(2s) || !machine.AwaitBoot(1s).empty();
}

// A store without room refuses every write but keeps what it holds.
TEST(SaveAndReset, OnAFullStoreSaysWhatWasNotSavedOnEveryWayAndStaysWithTheValues) {
  for (const WayToSave& way : kWaysToSave) {
    SCOPED_TRACE(way.name);
    SetupMachine machine;
    machine.PowerOnIntoSetup().Open("Security").Open("Administrator Password");
    // The new password is typed a second time to confirm it.
    for (const char* text : {"abc", "abc"}) machine.Type(text).Press(Key::kEnter);
    machine.Press(Key::kEnter).Open("Boot").Choose("Fast Boot", "Disabled");
    // Taken with both changes made but not saved, so the comparison after the refused save shows
    // that not even a part of them was written.
    const auto before = machine.nvram().Stored();
    // Without a condition every write is refused. The empty function passed further down lifts the
    // refusal again.
    machine.nvram().RefuseWrites();
    way.save(machine);

    ASSERT_TRUE(machine.Shows(kNotSaved));
    // The password is no line of the list, but it was not stored either. What the store refused
    // to rewrite unchanged, the boot order among it, has lost nothing and is not named.
    EXPECT_EQ(NotSavedText(machine),
              "These settings were not saved:\r\n"
              "Boot (not enough room in NVRAM):\r\n  Fast Boot [Enabled]->[Disabled]\r\n"
              "Security (not enough room in NVRAM):\r\n"
              "  settings that the list of changes does not show\r\n"
              "Correct them and save again, or leave without saving.");
    machine.Click("Ok");
    EXPECT_FALSE(LeftTheSetup(machine));
    EXPECT_EQ(machine.nvram().Stored(), before);
    if (way.from_easy_mode) machine.Press(Key::kF7);
    // The changed value is still in the setup, so the second save below works without entering
    // anything again.
    EXPECT_EQ(machine.Open("Boot").ValueOf("Fast Boot"), "Disabled");

    machine.nvram().RefuseWrites({});
    way.save(machine);
    EXPECT_FALSE(machine.Shows(kNotSaved));
    // Compared with the table and not simply expected, because "Save Changes" stays in the setup
    // even when everything was stored.
    EXPECT_EQ(LeftTheSetup(machine), way.leaves);
    EXPECT_NE(machine.nvram().Stored(), before);
  }
}

TEST(SaveAndReset, LogsWhatWasStoredAndNotWhatWasRefused) {
  constexpr char kTemperatureLine[] = "Temperature Offset (°C) [0]->[-1]";
  SetupMachine machine;
  machine.PowerOnIntoSetup().Open("Boot").Choose("Fast Boot", "Disabled");
  machine.Open("Tuning").Open("Power Delivery").Enter("Temperature Offset (°C)", "-");
  // Only the variable with the board's settings is refused. The temperature offset is kept
  // elsewhere and gets through, which makes this a save that half succeeds.
  machine.nvram().RefuseWrites([](std::u16string_view name) { return name == u"Setup"; });
  machine.Press(Key::kF10).Click("Ok");
  ASSERT_TRUE(machine.Shows(kNotSaved));
  EXPECT_THAT(NotSavedText(machine), HasSubstr(kFastBootLine));
  EXPECT_THAT(NotSavedText(machine), Not(HasSubstr("Temperature Offset")));
  machine.Click("Ok");
  EXPECT_FALSE(LeftTheSetup(machine));
  // The time and the one stored change. The refused line must not be logged, or the log would tell
  // of a value that NVRAM does not have.
  EXPECT_THAT(StoredLog(machine), ElementsAre(testing::_, kTemperatureLine));

  machine.nvram().RefuseWrites({});
  ASSERT_TRUE(machine.Press(Key::kF10).Click("Ok").AwaitReset());
  // The second save stores only Fast Boot, yet the log has both lines: what the first save logged
  // is kept and not replaced.
  EXPECT_THAT(StoredLog(machine), IsSupersetOf({kFastBootLine, kTemperatureLine}));
  EXPECT_EQ(machine.PowerOnIntoSetup().Open("Boot").ValueOf("Fast Boot"), "Disabled");
}

// A boot order is told as any other setting: a store without room says so.
TEST(SaveAndReset, TellsABootOrderThatAFullStoreRefused) {
  SetupMachine machine;
  machine.PowerOnIntoSetup().Open("Boot");
  // Giving the first place the option of the third changes the order whatever the options are
  // called.
  machine.Choose("Boot Option #1", machine.ValueOf("Boot Option #3"));
  machine.nvram().RefuseWrites([](std::u16string_view name) { return name == u"BootOrder"; });
  machine.Press(Key::kF10).Click("Ok");
  ASSERT_TRUE(machine.Shows(kNotSaved));
  EXPECT_THAT(NotSavedText(machine), HasSubstr("(not enough room in NVRAM)"));
  // The box has different words for a store without room and for one that refuses for another
  // reason, and this must not be told as the second.
  EXPECT_THAT(NotSavedText(machine), Not(HasSubstr("refused by NVRAM")));
}

class DriverStoreSave : public testing::Test {
 protected:
  // The sample driver's Queue Depth and the board's Fast Boot changed; F10 and Ok.
  SetupMachine& ChangeBothAndSave(board::RouteAnswer answer) {
    // Set before the power comes on, so that the sample driver is there when the setup gathers its
    // forms.
    machine.SetSwitches(board::kSampleSwitch);
    // The 50 typed here ends up as 56, which is the value that kQueueLine and the tests expect.
    machine.PowerOnIntoSetup().Open("Advanced").Open(kSample).Enter("Queue Depth", "50");
    machine.Open("Boot").Choose("Fast Boot", "Disabled");
    // Installed after the values are entered and just before the save. The answer is captured by
    // value because the driver keeps the function after this method has returned.
    machine.Call([answer] {
      board::SampleDriver()->OnRoute([answer](std::u16string_view store) {
        return store == u"SampleSettings" ? answer : board::RouteAnswer::kStore;
      });
    });
    return machine.Press(Key::kF10).Click("Ok");
  }

  // The Advanced menu opens again on the form that was left there.
  SetupMachine& OpenSample() {
    if (machine.Open("Advanced").FormTitle() != kSample) machine.Open(kSample);
    return machine;
  }

  static constexpr char kSample[] = "Sample Storage Controller";
  static constexpr char kQueueLine[] = "Queue Depth [32]->[56]";
  SetupMachine machine;
};

TEST_F(DriverStoreSave, ARefusedStoreIsNamedAndKeepsItsValuesForTheNextSave) {
  ChangeBothAndSave(board::RouteAnswer::kRefuse);
  machine.Screenshot("settings_not_saved");
  ASSERT_TRUE(machine.Shows(kNotSaved));
  EXPECT_THAT(NotSavedText(machine),
              HasSubstr("Sample Storage Controller (refused by its driver):\r\n  Queue Depth "
                        "[32]->[56]\r\n"));
  // One driver's refusal must not hold back or blame the other stores of the same save.
  EXPECT_THAT(NotSavedText(machine), Not(HasSubstr("Fast Boot")));
  machine.Click("Ok");
  EXPECT_FALSE(LeftTheSetup(machine));
  // Only what was stored is logged, and the board's setting is stored.
  EXPECT_THAT(StoredLog(machine), ElementsAre(testing::_, kFastBootLine));
  // The refused value stays in the form as an unsaved change, so the next F10 can offer it again.
  EXPECT_EQ(OpenSample().ValueOf("Queue Depth"), "56");

  machine.Call([] { board::SampleDriver()->OnRoute({}); });
  ASSERT_TRUE(machine.Press(Key::kF10).Click("Ok").AwaitReset());
  EXPECT_THAT(StoredLog(machine), IsSupersetOf({kQueueLine, kFastBootLine}));
  // Set again before the second start, as the sample's form is needed to read the stored value
  // back.
  machine.SetSwitches(board::kSampleSwitch);
  machine.PowerOnIntoSetup();
  EXPECT_EQ(OpenSample().ValueOf("Queue Depth"), "56");
}

TEST_F(DriverStoreSave, AValueThatTheDriverDoesNotKeepIsToldAndNeitherListedNorLogged) {
  ChangeBothAndSave(board::RouteAnswer::kForget);
  ASSERT_TRUE(machine.Shows(kNotSaved));
  EXPECT_THAT(NotSavedText(machine), HasSubstr("(not kept by its driver; a form with a save row of "
                                               "its own keeps its settings through that row):"));
  EXPECT_THAT(NotSavedText(machine), HasSubstr(kQueueLine));
  machine.Click("Ok");
  EXPECT_FALSE(LeftTheSetup(machine));
  EXPECT_THAT(StoredLog(machine), ElementsAre(testing::_, kFastBootLine));
  // What the driver gives back is what the form shows now, and no change.
  EXPECT_EQ(OpenSample().ValueOf("Queue Depth"), "32");
  // The form is back at the driver's 32, which is also what is stored, so there is nothing left to
  // list.
  EXPECT_FALSE(machine.Press(Key::kF10).Shows(kQueueLine));
}

// Such a driver gives back its old values, as one that forgets does, but NVRAM changes with the
// write: it has kept the value, and nothing is told.
TEST_F(DriverStoreSave, AValueThatTheDriverKeepsInAVariableOfItsOwnIsSavedAndLogged) {
  ChangeBothAndSave(board::RouteAnswer::kKeepElsewhere);
  EXPECT_FALSE(machine.Shows(kNotSaved));
  // The reset shows that the save counted as complete; a box would have kept the setup open.
  ASSERT_TRUE(machine.AwaitReset());
  EXPECT_THAT(StoredLog(machine), IsSupersetOf({kQueueLine, kFastBootLine}));
}

TEST(LastModified, ReadsNoFurtherThanADamagedLog) {
  SetupMachine machine;
  // Eight UTF-16 units, 16 bytes, without a zero at the end. Storing 15 of them cuts the last
  // character in half, so the page must show "Two" without the exclamation mark and not read on
  // for the rest.
  const std::u16string text = std::u16string(u"One") + u'\0' + u"Two!";
  machine.nvram().Write(kChangeLogName, kFrontEndVariableGuid,
                        ElementBytes(text).first(ElementBytes(text).size() - 1));
  EXPECT_THAT(machine.PowerOnIntoSetup().Click("Last Modified").Texts(),
              IsSupersetOf({"One", "Two"}));
}

TEST(Leaving, WithoutSavingTouchesNothingAndBoots) {
  SetupMachine machine;
  // A whole boot comes first, so that what a first start stores by itself is not taken for a
  // change made by leaving.
  machine.PowerOn().AwaitBoot();
  const auto before = machine.PowerOnIntoSetup().nvram().Stored();

  TurnVirtualizationOn(machine).Press(Key::kEscape, 2).Click("Ok");
  EXPECT_EQ(machine.AwaitBoot(), "Disk 1");
  EXPECT_EQ(machine.nvram().Stored(), before);
}

TEST(Leaving, ResetsOnlyForASavedSettingThatNeedsIt) {
  SetupMachine machine;
  machine.PowerOnIntoSetup().Open("Boot").Choose("Fast Boot", "Disabled");
  // Fast Boot takes effect without a reset, so saving it goes straight on into the boot.
  EXPECT_EQ(machine.Open("Exit").Open("Save Changes & Exit").Click("Ok").AwaitBoot(), "Disk 1");

  TurnVirtualizationOn(machine.PowerOnIntoSetup()).Open("Exit").Open("Save Changes").Click("Ok");
  // The exit discards nothing here, since the change was saved one step earlier. The setup has to
  // remember from that save that a reset is due.
  EXPECT_TRUE(machine.Open("Discard Changes & Exit").Click("Ok").AwaitReset());
}

TEST(Reloading, ShowsPreviousDefaultAndUserValues) {
  SetupMachine machine;
  // Makes the three sources tell apart: Full is both stored and the user default, Partial is the
  // board's default, and None below is only entered.
  machine.PowerOnIntoSetup().Open("Boot").Choose("Start-up Checks", "Full");
  machine.Open("Exit").Open("Save as User Defaults").Click("Ok").Open("Save Changes").Click("Ok");

  machine.Open("Boot").Choose("Start-up Checks", "None");
  EXPECT_EQ(machine.Press(Key::kF2).Click("Ok").ValueOf("Start-up Checks"), "Full");
  // Also moves the value away from Full, so that restoring the user defaults afterwards has
  // something to change.
  EXPECT_EQ(machine.Press(Key::kF5).Click("Ok").ValueOf("Start-up Checks"), "Partial");
  machine.Open("Exit").Open("Restore User Defaults").Click("Ok");
  EXPECT_EQ(machine.Open("Boot").ValueOf("Start-up Checks"), "Full");
}

}  // namespace
