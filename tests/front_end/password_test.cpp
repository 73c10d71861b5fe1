/*
 * Sets, changes and clears passwords through the password box of the running setup, for the setup
 * itself, for a driver's question and for a drive. The fixture opens the Security page, types one
 * text into each box, and after a save and reset compares the stored characters with its own
 * encoding. A driver or a drive can refuse a password as soon as it is entered, and nothing of a
 * refused one may remain.
 */
#include <gmock/gmock.h>

#include "board/sample/sample_driver.h"
#include "platform/build_settings.h"
#include "platform/variables/passwords.h"
#include "post_boot/security/hdd_security.h"
#include "setup_core/controls/password_value.h"
#include "setup_core/variables/variable_cache.h"
#include "tests/harness/setup_machine.h"

namespace {

constexpr char kAdministrator[] = "Administrator Password";

class Passwords : public testing::Test {
 protected:
  SetupMachine& OpenSecurity() { return machine.PowerOnIntoSetup().Open("Security"); }

  // One text for each box. Enter leads from box to box, and on to Ok.
  SetupMachine& Fill(std::initializer_list<std::string_view> texts) {
    for (const std::string_view text : texts) machine.Type(text).Press(Key::kEnter);
    return machine.Press(Key::kEnter);
  }

  std::u16string SaveAndReadSetupPassword() {
    EXPECT_TRUE(machine.Press(Key::kF10).Click("Ok").AwaitReset());
    const Bytes stored = machine.nvram().Read(kPasswordVariableName, kPasswordVariableGuid);
    std::u16string password(kPasswordLength, u'\0');
    // Each character takes two bytes. All kPasswordLength characters are copied, filler included,
    // so the result can be compared with Encoded at full length.
    std::memcpy(password.data(), &stored.at(offsetof(PASSWORD_VARIABLE, setup_password)),
                2 * kPasswordLength);
    return password;
  }

  static std::u16string Encoded(std::u16string text) {
    text.resize(kPasswordLength);
    // The text was padded with zeroes to full length, so the filler is encoded too: the first
    // character is combined with the key, the second with twice the key, and so on. A cleared
    // password is different and is stored as plain zeroes.
    for (size_t i = 0; i < text.size(); ++i) text[i] ^= (i + 1) * kPasswordKey;
    return text;
  }

  SetupMachine machine;
};

TEST_F(Passwords, AreStoredEncodedAndAskedAtTheNextEntry) {
  OpenSecurity().Open(kAdministrator);
  EXPECT_FALSE(machine.Shows("Enter Current Password"));
  // The é is not taken and the x is deleted again, which leaves ab, hence two stars. Fill then
  // adds c, and the repeat ABC matches abc because case makes no difference; the stored form is in
  // capitals.
  machine.Press(Key::kBackspace).Type("aébx").Press(Key::kBackspace).Screenshot("password_new");
  EXPECT_TRUE(machine.Shows("**"));
  EXPECT_TRUE(Fill({"c", "ABC"}).Shows("Installed"));
  EXPECT_EQ(SaveAndReadSetupPassword(), Encoded(u"ABC"));

  machine.PowerOn();
  ASSERT_TRUE(
      machine.PressUntil(Key::kDelete, [&] { return machine.console().Shows("Enter Password"); }));
  EXPECT_EQ(machine.Type("aBc").Press(Key::kEnter).Wait(2s).ShownPage(), "advanced mode");
}

TEST_F(Passwords, TakeEveryPrintableCharacterUpToTheirLength) {
  OpenSecurity();
  std::string current, printable;
  for (char c = ' '; c <= '~'; ++c) printable += c;
  for (size_t start = 0; start + kPasswordLength < printable.size() + 15; start += 15) {
    const std::string next = printable.substr(start, kPasswordLength);
    machine.Open(kAdministrator);
    if (!current.empty()) machine.Type(current).Press(Key::kEnter);
    // The added exclamation mark is one character too many and must be dropped. Had it been taken,
    // the repeat, which lacks it, would not match. The empty first text given to Fill just moves
    // on from the box filled here.
    EXPECT_TRUE(machine.Type(next + "!").Shows(std::string(kPasswordLength, '*'))) << next;
    EXPECT_EQ(Fill({"", next}).ShownPage(), "advanced mode") << next;
    current = next;
  }
}

TEST_F(Passwords, AreChangedOnlyByARightAndCompleteEntry) {
  OpenSecurity().Open(kAdministrator);
  Fill({"abc", "abc"}).Open(kAdministrator).Screenshot("password_change");
  // Each row breaks one condition: a wrong current password, none at all, a repeat that differs,
  // and a new one of two characters, where three are accepted above.
  const struct {
    std::string current, fresh, repeated, answer;
  } kCases[] = {
      {"abd", "new", "new", "Invalid Current Password. Retry?"},
      {"", "new", "new", "Invalid Password"},
      {"abc", "new", "now", "Invalid Password"},
      {"abc", "no", "no", "Invalid Password"},
  };
  for (const auto& entry : kCases) {
    EXPECT_TRUE(Fill({entry.current, entry.fresh, entry.repeated}).Shows(entry.answer));
    EXPECT_EQ(machine.Click("Ok").ShownPage(), "password");
  }
  EXPECT_TRUE(Fill({"ABC", "", ""}).Shows("Clear Old Password. Continue?"));
  EXPECT_EQ(machine.Click("Cancel").ShownPage(), "password");
  EXPECT_EQ(machine.Press(Key::kEscape).Focused(), kAdministrator);
  EXPECT_EQ(SaveAndReadSetupPassword(), Encoded(u"ABC"));
}

TEST_F(Passwords, AreClearedAfterAQuestion) {
  OpenSecurity().Open(kAdministrator);
  Fill({"abc", "abc"}).Open(kAdministrator);
  EXPECT_FALSE(Fill({"abc", "", ""}).Click("Ok").Shows("Installed"));
  EXPECT_EQ(SaveAndReadSetupPassword(), std::u16string(kPasswordLength, u'\0'));
}

TEST_F(Passwords, ThatTheControlsDriverRefusesAreNotKept) {
  machine.SetSwitches(board::kSampleSwitch);
  machine.PowerOnIntoSetup().Open("Advanced").Open("Sample Storage Controller");
  machine.Open("Maintenance").Open("Lock Key");
  EXPECT_TRUE(Fill({"abcd", "abcd"}).Shows("Invalid Password"));
  machine.Click("Cancel");
  machine.Open("Lock Key");
  EXPECT_FALSE(machine.Shows("Enter Current Password"));
  // A mirror has an array, once the controller has been told of it.
  machine.Press(Key::kEscape).Press(Key::kEscape).Choose("Operating Mode", "Mirror");
  machine.Open("Apply Changes").Open("Maintenance").Open("Lock Key");
  EXPECT_EQ(Fill({"abcd", "abcd"}).Focused(), "Lock Key");
  EXPECT_TRUE(machine.Open("Lock Key").Shows("Enter Current Password"));
}

TEST_F(Passwords, OfADriveGoToTheDriveAtOnce) {
  machine.SetSwitches("secure_drive");
  OpenSecurity().Press(Key::kEnd).Press(Key::kEnter).Open("Set User Password");
  // No F10 was pressed: the drive has the password as soon as the box is closed.
  EXPECT_EQ(Fill({"disk", "disk"}).ValueOf("User Password"), "Installed");

  machine.Open("Set User Password");
  EXPECT_TRUE(Fill({"desk", "", ""}).Shows("Invalid Current Password. Retry?"));
  machine.Click("Ok");
  EXPECT_EQ(Fill({"DISK", "", ""}).ValueOf("User Password"), "Not Installed");
}

TEST_F(Passwords, ThatADriveRefusesAreReportedAndKeptNowhere) {
  machine.SetSwitches("secure_drive");
  OpenSecurity().Press(Key::kEnd).Press(Key::kEnter).Open("Set User Password");
  machine.Call(FreezeHddSecurity);
  EXPECT_TRUE(Fill({"disk", "disk"}).Shows("Invalid Password"));
  EXPECT_EQ(machine.Click("Cancel").ValueOf("User Password"), "Not Installed");
  // The refused text must not linger in the setup's working copy either.
  const auto kept = PasswordBytesOf(kHddSecurityVariable, gVariableCache[kHddSecurityVariable]);
  EXPECT_THAT(Bytes(kept.begin(), kept.end()), testing::Each(0));
}

}  // namespace
