// Saving, discarding and leaving.

#include <gmock/gmock.h>

#include "platform/variables/front_end.h"
#include "support/text.h"
#include "tests/harness/setup_machine.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::MatchesRegex;

constexpr char kNoChanges[] = "You have not made any changes to the BIOS settings.";

std::vector<std::string> StoredLog(SetupMachine& machine) {
  const Bytes log = machine.nvram().Read(kChangeLogName, kFrontEndVariableGuid);
  std::vector<std::string> lines;
  for (size_t at = 0; at < log.size();) {
    const std::u16string line = Utf16FromBytes(std::span(log).subspan(at));
    lines.push_back(ToUtf8(line));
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
  EXPECT_THAT(StoredLog(machine), ElementsAre(MatchesRegex(R"(\[2026/03/14 09:..:..\])"), line));
  EXPECT_EQ(machine.nvram().Read(kFavouritesName, kFrontEndVariableGuid).size(),
            16 * sizeof(MyFavEntry));
  EXPECT_EQ(machine.PowerOnIntoSetup().Open("Boot").ValueOf("Fast Boot"), "Disabled");
  EXPECT_THAT(machine.Click("Last Modified").Texts(), IsSupersetOf(StoredLog(machine)));
}

TEST(SaveAndReset, LogsOnlyWhatIsSavedWhateverWasListedBefore) {
  SetupMachine machine;
  machine.PowerOnIntoSetup();
  EXPECT_TRUE(machine.Press(Key::kF10).Shows(kNoChanges));
  machine.Press(Key::kEscape).Open("Boot").Choose("Fast Boot", "Disabled");
  machine.Press(Key::kF10).Click("Cancel").Choose("Fast Boot", "Enabled");

  machine.Open("Tuning").Open("Power Delivery").Enter("Temperature Offset (°C)", "-");
  machine.Open("Advanced").Open("Onboard Devices Configuration");
  machine.Select("Onboard Lighting").Press(Key::kEnter).Open("Serial Port Configuration");
  machine.Enter("I/O Address (hexadecimal)", "2E8").Press(Key::kF10).Click("Ok").AwaitReset();

  const std::vector<std::string> log = StoredLog(machine);
  EXPECT_EQ(log.size(), 4u);
  EXPECT_THAT(log, IsSupersetOf({"Temperature Offset (°C) [0]->[-1]",
                                 "Onboard Lighting [Enabled]->[Disabled]",
                                 "I/O Address (hexadecimal) [3f8]->[2e8]"}));
}

TEST(SaveAndReset, WritesNoLogWithoutChangesAndUsesAFullResetWhenThatIsArmed) {
  constexpr uint16_t kResetPort = 0xCF9;
  SetupMachine machine;
  machine.PowerOnIntoSetup();
  machine.registers[{HardwareSpace::kPort, kResetPort}] = 0x08;
  machine.Press(Key::kF10).Click("Ok");

  EXPECT_THAT(machine.writes, Contains(sim::HardwareWrite{HardwareSpace::kPort, kResetPort, 0x0E}));
  EXPECT_FALSE(machine.nvram().Find(kChangeLogName, kFrontEndVariableGuid));
}

// A store without room refuses every write but keeps what it holds.
TEST(SaveAndReset, OnAFullStoreLeavesEveryStoredSettingAsItWas) {
  SetupMachine machine;
  machine.PowerOnIntoSetup().Open("Security").Open("Administrator Password");
  for (const char* text : {"abc", "abc"}) machine.Type(text).Press(Key::kEnter);
  machine.Press(Key::kEnter).Open("Boot").Choose("Fast Boot", "Disabled");
  const auto before = machine.nvram().Stored();
  machine.nvram().RefuseWrites();
  ASSERT_TRUE(machine.Press(Key::kF10).Click("Ok").AwaitReset());
  EXPECT_EQ(machine.nvram().Stored(), before);

  machine.nvram().RefuseWrites({});
  EXPECT_EQ(machine.PowerOnIntoSetup().Open("Boot").ValueOf("Fast Boot"), "Enabled");
  EXPECT_TRUE(machine.Click("Last Modified").Shows(kNoChanges));
}

TEST(SaveAndReset, LogsNoChangeWhenASettingWasRefused) {
  SetupMachine machine;
  machine.PowerOnIntoSetup().Open("Boot").Choose("Fast Boot", "Disabled");
  machine.nvram().RefuseWrites([](std::u16string_view name) { return name == u"Setup"; });
  ASSERT_TRUE(machine.Press(Key::kF10).Click("Ok").AwaitReset());
  EXPECT_FALSE(machine.nvram().Find(kChangeLogName, kFrontEndVariableGuid));

  machine.nvram().RefuseWrites({});
  EXPECT_EQ(machine.PowerOnIntoSetup().Open("Boot").ValueOf("Fast Boot"), "Enabled");
}

TEST(LastModified, ReadsNoFurtherThanADamagedLog) {
  SetupMachine machine;
  const std::u16string text = std::u16string(u"One") + u'\0' + u"Two!";
  machine.nvram().Write(kChangeLogName, kFrontEndVariableGuid,
                        ElementBytes(text).first(ElementBytes(text).size() - 1));
  EXPECT_THAT(machine.PowerOnIntoSetup().Click("Last Modified").Texts(),
              IsSupersetOf({"One", "Two"}));
}

TEST(Leaving, WithoutSavingTouchesNothingAndBoots) {
  SetupMachine machine;
  machine.PowerOn().AwaitBoot();
  const auto before = machine.PowerOnIntoSetup().nvram().Stored();

  TurnVirtualizationOn(machine).Press(Key::kEscape, 2).Click("Ok");
  EXPECT_EQ(machine.AwaitBoot(), "Disk 1");
  EXPECT_EQ(machine.nvram().Stored(), before);
}

TEST(Leaving, ResetsOnlyForASavedSettingThatNeedsIt) {
  SetupMachine machine;
  machine.PowerOnIntoSetup().Open("Boot").Choose("Fast Boot", "Disabled");
  EXPECT_EQ(machine.Open("Exit").Open("Save Changes & Exit").Click("Ok").AwaitBoot(), "Disk 1");

  TurnVirtualizationOn(machine.PowerOnIntoSetup()).Open("Exit").Open("Save Changes").Click("Ok");
  EXPECT_TRUE(machine.Open("Discard Changes & Exit").Click("Ok").AwaitReset());
}

TEST(Reloading, ShowsPreviousDefaultAndUserValues) {
  SetupMachine machine;
  machine.PowerOnIntoSetup().Open("Boot").Choose("Start-up Checks", "Full");
  machine.Open("Exit").Open("Save as User Defaults").Click("Ok").Open("Save Changes").Click("Ok");

  machine.Open("Boot").Choose("Start-up Checks", "None");
  EXPECT_EQ(machine.Press(Key::kF2).Click("Ok").ValueOf("Start-up Checks"), "Full");
  EXPECT_EQ(machine.Press(Key::kF5).Click("Ok").ValueOf("Start-up Checks"), "Partial");
  machine.Open("Exit").Open("Restore User Defaults").Click("Ok");
  EXPECT_EQ(machine.Open("Boot").ValueOf("Start-up Checks"), "Full");
}

}  // namespace
