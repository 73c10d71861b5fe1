/*
 * Drives the page that saves and loads settings profiles with the keys and buttons of a simulated
 * machine, and checks its messages, the files on the USB drive and the values in the setup. The
 * fixture enters the setup before each test body, and its helpers return the machine so that steps
 * chain. What is on the drive goes through `files`, which the tests fill beforehand and compare
 * afterwards. Results come in message boxes, which a test clicks away before it goes on.
 */
#include <gmock/gmock.h>

#include "front_end/profiles/profile_page.h"
#include "support/text.h"
#include "tests/harness/setup_machine.h"

namespace {

using testing::AllOf;
using testing::Contains;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

constexpr char kSaveFailed[] = "O.C. Profile failed to save the profile.";
constexpr char kLoadFailed[] = "O.C. Profile failed to load the profile.";

// The file with one byte changed and its CRC made right again.
Bytes Edited(Bytes file, size_t offset) {
  ++file[offset];
  uint32_t crc = 0;
  // The CRC covers all but the last four bytes, where it is stored. Made right again, it lets an
  // edited field be judged for itself, which is why the cases below get different messages.
  gBS->CalculateCrc32(file.data(), file.size() - sizeof(crc), &crc);
  CopyInto(std::span(file).last(sizeof(crc)), BytesOf(crc));
  return file;
}

class Profiles : public testing::Test {
 protected:
  Profiles() { machine.PowerOnIntoSetup(); }

  SetupMachine& OpenPage() {
    // The menu remembers its sub-form.
    if (machine.Open("Tool").FormTitle() == "Tool") machine.Open("TAVO OC Profile");
    return machine.Open("Load/Save Profile from/to USB Drive");
  }
  SetupMachine& LeavePage() { return machine.Press(Key::kEscape).Click("Yes"); }
  SetupMachine& SaveAs(std::string_view name, Key key = Key::kF2) {
    return machine.Press(key).Type(name).Press(Key::kEnter);
  }
  SetupMachine& LoadFirstFile() { return machine.Press(Key::kEnter).Click("Yes"); }

  SetupMachine machine;
  // Bound to the drive inside `machine`, so it has to be declared after it.
  decltype(sim::Drive::files)& files = machine.usb().files;
};

TEST_F(Profiles, BringBackTheSettingsOfTheMomentTheyWereSaved) {
  // A longer file already has the name. If the save left its tail behind, the CRC would no longer
  // be at the end and the load below would fail.
  files[u"\\a.CMO"] = Bytes(100'000);
  machine.Open("Boot").Choose("Fast Boot", "Disabled");
  OpenPage();
  EXPECT_TRUE(SaveAs("a").Shows("BIOS settings saved: fs3:\\a.CMO"));
  machine.Click("Ok");
  LeavePage().Open("Boot").Choose("Fast Boot", "Enabled");

  OpenPage().Press(Key::kEnter);
  EXPECT_TRUE(LoadFirstFile().Shows("BIOS settings loaded successfully!"));
  machine.Click("Ok");
  EXPECT_EQ(LeavePage().Focused(), "Load/Save Profile from/to USB Drive");
  EXPECT_EQ(machine.Open("Boot").ValueOf("Fast Boot"), "Disabled");
  // Loading changes the values in the setup and not the store, which still has Enabled, so the
  // loaded value is listed as a change to be saved.
  EXPECT_TRUE(machine.Press(Key::kF10).Shows("Fast Boot [Enabled]->[Disabled]"));

  // Saved into a store that refuses them, they are told of and kept, as with any save.
  machine.nvram().RefuseWrites([](std::u16string_view name) { return name == u"Setup"; });
  EXPECT_TRUE(machine.Click("Ok").Shows("Settings Not Saved"));
  EXPECT_FALSE(machine.Click("Ok").AwaitReset(2s));
  EXPECT_EQ(machine.Open("Boot").ValueOf("Fast Boot"), "Disabled");
}

TEST_F(Profiles, ChangeNothingWhenTheyAreNotForThisMachine) {
  constexpr size_t kNameOffset = 16, kFamilyOffset = 30;
  machine.Open("Boot").Choose("Fast Boot", "Disabled");
  OpenPage();
  SaveAs("a").Click("Ok");
  LeavePage().Open("Boot").Choose("Fast Boot", "Enabled");
  const Bytes good = files.at(u"\\a.CMO");

  // Made from a good file: one byte short, shorter than a CRC, and three with one byte changed
  // under a right CRC. An empty file is told as a failed read and not as damage.
  const std::pair<Bytes, const char*> cases[] = {
      {Bytes(good.begin(), good.end() - 1), "(File has been damaged)"},
      {Bytes(3), "(File has been damaged)"},
      {Edited(good, 0), "(File has been damaged)"},
      {Edited(good, kNameOffset), "(File is not for this platform)"},
      {Edited(good, kFamilyOffset), "(File is not for this CPU family)"},
      {{}, "O.C. Profile failed to read the profile."},
  };
  OpenPage().Press(Key::kEnter);
  for (const auto& [file, message] : cases) {
    files[u"\\a.CMO"] = file;
    EXPECT_THAT(LoadFirstFile().Texts(), Contains(EndsWith(message)));
    machine.Click("Ok");
  }
  // The good file holds Disabled, so a load that applied anything before its checks would show
  // here.
  EXPECT_EQ(LeavePage().Open("Boot").ValueOf("Fast Boot"), "Enabled");
}

TEST_F(Profiles, KeepTheOldFileWhenTheCallbackFailsOrGivesNothing) {
  // Static because the callback is a plain function pointer, and a lambda that becomes one cannot
  // capture.
  static OcProfileResult result;
  files[u"\\a.CMO"] = {1, 2, 3};
  machine.Call(
      [] { LaunchOcProfile([](OcProfileMode, uint64_t*, void**) EFIAPI { return result; }); });
  // The callback leaves size and buffer alone, so neither code gives the page anything to write.
  for (const int64_t code : {0, -4}) {
    result = static_cast<OcProfileResult>(code);
    EXPECT_TRUE(SaveAs("a").Shows(kSaveFailed));
    EXPECT_EQ(files[u"\\a.CMO"], (Bytes{1, 2, 3}));
    machine.Click("Ok");
  }
  EXPECT_TRUE(LoadFirstFile().Shows(kLoadFailed));
}

TEST_F(Profiles, FreeWhatAFailedCallbackHandsBack) {
  static constexpr size_t kProfileSize = 4 << 20;
  files[u"\\a.CMO"] = {1, 2, 3};
  machine.Call([] {
    LaunchOcProfile([](OcProfileMode, uint64_t* size, void** buffer) EFIAPI {
      *size = kProfileSize;
      gBS->AllocatePool(EfiBootServicesData, kProfileSize, buffer);
      return OcProfileResult::kDamaged;
    });
  });
  const size_t pool_before = machine.memory().pool_bytes();
  EXPECT_TRUE(SaveAs("a").Shows(kSaveFailed));
  machine.Click("Ok");
  EXPECT_EQ(files[u"\\a.CMO"], (Bytes{1, 2, 3}));
  // The pool may grow a little for other reasons. Only growth by the whole 4 MiB would mean that
  // the callback's buffer was kept.
  EXPECT_LT(machine.memory().pool_bytes(), pool_before + kProfileSize);
}

TEST_F(Profiles, KeepTheOldFileWhenTheDriveIsPulledWhileSaving) {
  files[u"\\a.CMO"] = {1, 2, 3};
  OpenPage();
  // The drive goes away in the middle of the write, after the old file could already have been cut
  // short.
  machine.usb().pulled_after_bytes = 10;
  EXPECT_TRUE(SaveAs("a").Shows(kSaveFailed));
  EXPECT_EQ(machine.Click("Ok").ShownPage(), "profiles");
  machine.usb().plugged = true;
  EXPECT_EQ(files.at(u"\\a.CMO"), (Bytes{1, 2, 3}));
}

TEST_F(Profiles, SayWhatIsWrongWithTheDrive) {
  machine.usb().capacity = 0;
  OpenPage();
  EXPECT_EQ(SaveAs("").ShownPage(), "profiles");
  EXPECT_TRUE(SaveAs("a").Shows(kSaveFailed));
  EXPECT_TRUE(files.empty());
  machine.Click("Ok");

  machine.usb().read_only = true;
  EXPECT_TRUE(SaveAs("a").Shows("USB flash drive with NTFS format is not supported."));
  EXPECT_EQ(machine.Click("Ok").ShownPage(), "advanced mode");

  machine.Unplug(machine.usb());
  EXPECT_TRUE(machine.Press(Key::kEnter).Shows("Unable to launch O.C. Profile"));
  EXPECT_EQ(machine.Click("Ok").ShownPage(), "advanced mode");
}

TEST_F(Profiles, ListTheOtherDriversSettingsAsText) {
  // Longer than the list that replaces it: leftover x's would break the check of the ending below.
  files[u"\\a_setting.txt"] = Bytes(100'000, 'x');
  OpenPage();
  EXPECT_TRUE(
      SaveAs("a", Key::kF2.WithControl()).Shows("BIOS settings saved: fs3:\\a_setting.txt"));

  const std::string text = ToUtf8(Utf16FromBytes(files[u"\\a_setting.txt"]));
  EXPECT_THAT(text,
              testing::ContainsRegex("^\uFEFF\\[2026/03/14 09:..:..\\]\r\nIOMMU \\[Auto\\]\r\n"));
  EXPECT_THAT(text, AllOf(HasSubstr("\r\nSMT Mode [Auto]\r\n"), EndsWith("]\r\n"),
                          Not(HasSubstr("Frequency ID")), Not(HasSubstr("Fast Boot"))));
}

}  // namespace
