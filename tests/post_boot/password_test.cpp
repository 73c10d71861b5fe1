// The machine's passwords and those of its drives.

#include "platform/event.h"
#include "platform/protocol.h"
#include "platform/protocols/password_request.h"
#include "platform/protocols/post_service.h"
#include "platform/uefi/status_code.h"
#include "post_boot/security/hdd_drives.h"
#include "post_boot/security/hdd_security.h"
#include "post_boot/security/password_check.h"
#include "setup_core/controls/password_value.h"
#include "setup_core/data/tables.h"
#include "setup_core/variables/variable_cache.h"
#include "tests/post_boot/post_machine.h"

namespace {

constexpr uint32_t kMajorError = EFI_ERROR_CODE | EFI_ERROR_MAJOR;

void Enter(PostMachine& machine, std::u16string_view text) {
  machine.Type(text).Press(Key::kEnter);
}

std::u16string Encoded(std::u16string text) {
  text.resize(kPasswordLength);
  DefaultEncodePassword(text.data(), text.size() * sizeof(char16_t));
  return text;
}

TEST(PostPassword, GrantsTheLevelOfThePasswordEntered) {
  struct Case {
    std::u16string post, setup, typed;
    uint8_t restricted;
  };
  const Case cases[] = {
      {Encoded(u"User"), Encoded(u"Admin"), u"user", 1},
      {Encoded(u"User"), Encoded(u"Admin"), u"ADMIN", 0},
      {u"OLD RECORD", u"", u"old record", 0},
      {u"ABCDEFGHIJKLMNOPQRST", u"", u"abcdefghijklmnopqrstuv", 0},
  };
  for (const Case& test : cases) {
    PostMachine machine;
    machine.SetPasswords(test.post, test.setup);
    machine.PowerOn();
    ASSERT_TRUE(machine.AwaitText("Enter Password"));
    Enter(machine, test.typed);
    EXPECT_EQ(machine.AwaitBoot(), "Disk 1");
    EXPECT_THAT(machine.nvram().Read(kSystemAccessName, kSystemAccessGuid),
                ElementsAre(test.restricted));
  }
}

TEST(PostPassword, TheRestrictedUserGetsNeitherSetupNorTheBootMenu) {
  for (const Key key : {Key::kDelete, Key::kF8}) {
    PostMachine machine;
    machine.SetPasswords(u"USER", u"ADMIN");
    machine.PowerOn();
    ASSERT_TRUE(machine.AwaitText("Enter Password"));
    Enter(machine, u"user");
    machine.Press(key);
    EXPECT_EQ(machine.AwaitBoot(1s), "Disk 1");
  }
}

TEST(PostPassword, ThreeWrongEntriesStopTheMachineButEscCostsNoTry) {
  PostMachine machine;
  machine.SetPasswords(u"USER", u"");
  machine.PowerOn();
  ASSERT_TRUE(machine.AwaitText("Enter Password"));
  machine.Type(u"abc").Press(Key::kBackspace);
  EXPECT_TRUE(machine.console().Shows(" ** "));
  machine.Press(Key::kEscape, 3);

  for (const auto wrong : {u"", u"USE", u"USERS"}) {
    EXPECT_FALSE(machine.Reported(kMajorError, 0x03051001));
    Enter(machine, wrong);
    EXPECT_TRUE(machine.console().Shows("Invalid Password"));
    machine.Press(Key::kEnter);
  }
  EXPECT_TRUE(machine.Reported(kMajorError, 0x03051001));
  Enter(machine, u"USER");
  EXPECT_EQ(machine.AwaitBoot(20s), "");
}

TEST(PostPassword, IsAskedWhenTheKeyboardComesAfterTheLastNotification) {
  static EFI_SIMPLE_TEXT_INPUT_PROTOCOL* keyboard;
  static decltype(POST_SERVICE_PROTOCOL::RunPostMainFlow) run_post;
  struct Late {
    static EFI_STATUS EFIAPI ConnectAndRunPost() {
      gST->ConIn = keyboard;
      return run_post();
    }
    static void EFIAPI OnPostService(EFI_EVENT, void*) {
      keyboard = std::exchange(gST->ConIn, nullptr);
      run_post = std::exchange(LocateProtocol<POST_SERVICE_PROTOCOL>()->RunPostMainFlow,
                               ConnectAndRunPost);
    }
  };
  PostMachine machine;
  machine.SetPasswords(u"USER", u"");
  machine.PowerOn();
  ScopedEvent::OnProtocol(POST_SERVICE_PROTOCOL::kGuid, Late::OnPostService).Release();

  EXPECT_EQ(machine.AwaitBoot(10s), "");
  Enter(machine, u"user");
  EXPECT_EQ(machine.AwaitBoot(), "Disk 1");
}

TEST(PostPassword, ThePlatformMayWaiveIt) {
  static PASSWORD_REQUEST_PROTOCOL policy = {.waive_password = 1};
  PostMachine machine;
  machine.SetPasswords(u"USER", u"");
  for (const uint8_t forced : {0, 1}) {
    policy.force_password = forced;
    machine.PowerOn();
    InstallProtocol(&policy);
    EXPECT_EQ(machine.AwaitBoot(10s), forced ? "" : "Disk 1");
  }
}

TEST(SetupPassword, IsAskedOnlyOnTheWayIntoSetup) {
  PostMachine machine;
  machine.SetPasswords(u"", u"ADMIN");
  machine.PowerOnAndWait().Press(Key::kDelete);
  ASSERT_TRUE(machine.AwaitText("Enter Password"));
  Enter(machine, u"admin");
  EXPECT_TRUE(machine.AwaitSetup());
}

TEST(DrivePassword, UnlocksTheDriveAndIsForgottenAtTheFreeze) {
  PostMachine machine;
  machine.notify_only_later_installs = true;
  machine.SetSwitches("secure_drive=ABC").PowerOn();
  ASSERT_TRUE(machine.AwaitText("Enter User password:"));
  EXPECT_TRUE(machine.console().Shows("HDD0:VAULT SSD 500"));
  Enter(machine, u"abc");
  EXPECT_EQ(machine.AwaitBoot(), "Disk 1");
  // The drive was announced before the driver started.
  EXPECT_TRUE(HasProtocol(GetHddSecurityEntry(0)->handle, kHddSecurityHandledGuid));

  HDD_SECURITY_STATE state{};
  RefreshIdeSecDev(state, 0);
  EXPECT_TRUE(state.enabled && state.frozen && !state.locked);
  EXPECT_THAT(GetHddSecurityEntry(0)->password, testing::Each(0));
}

TEST(DrivePassword, ThreeRefusalsLeaveTheDriveLockedAndTheBootGoesOn) {
  PostMachine machine;
  machine.SetSwitches("secure_drive=ABC").PowerOn();
  ASSERT_TRUE(machine.AwaitText("Enter User password:"));
  for (int attempt = 1; attempt <= 3; ++attempt) {
    Enter(machine, u"no");
    EXPECT_EQ(machine.console().Shows("Invalid Password. HDD is Locked"), attempt == 3);
    machine.Press(Key::kEnter);
  }
  EXPECT_EQ(machine.AwaitBoot(), "Disk 1");
  EXPECT_TRUE(machine.Reported(kMajorError, 0x03051004));
  EXPECT_TRUE(GetHddSecurityEntry(0)->locked);
}

TEST(DrivePassword, EachRegistrationTakesTheDrivesAlreadyAnnounced) {
  PostMachine machine;
  machine.notify_only_later_installs = true;
  machine.SetSwitches("secure_drive");
  machine.PowerOnAndWait();
  const EFI_HANDLE drive = GetHddSecurityEntry(0)->handle;
  ASSERT_TRUE(HasProtocol(drive, kHddSecurityHandledGuid));

  machine.Call([&] {
    UninstallProtocol<void>(drive, nullptr, kHddSecurityHandledGuid);
    RegisterHddSecurityNotify();
  });
  EXPECT_TRUE(HasProtocol(drive, kHddSecurityHandledGuid));
}

TEST(DrivePassword, IsSetAndRemovedOnTheDriveAndNeverStored) {
  PostMachine machine;
  machine.SetSwitches("secure_drive");
  machine.PowerOnAndWait();
  EFI_IFR_PASSWORD question{};
  question.Header = {EFI_IFR_PASSWORD_OP, sizeof(question), 0};
  question.Question.VarStoreInfo = offsetof(HDD_SECURITY_STATE, user_password);
  CONTROL_RECORD control{.variable_index = kHddSecurityVariable, .opcode = &question.Header};

  SelectHddSecurityDrive(0);
  EXPECT_EQ(CheckHddPasswordControl(control, {}, false), EFI_UNSUPPORTED);
  EXPECT_EQ(SetHddPasswordFromControl(control, u"secret"), EFI_SUCCESS);
  RefreshHddSecurityVariable();
  const Bytes cached = CopyVariableCacheEntry(kHddSecurityVariable);
  EXPECT_THAT(Bytes(cached.begin() + question.Question.VarStoreInfo, cached.end()),
              testing::Each(0));

  EXPECT_EQ(SetHddPasswordFromControl(control, u""), EFI_DEVICE_ERROR);
  EXPECT_EQ(CheckHddPasswordControl(control, u"guess", true), EFI_UNSUPPORTED);
  EXPECT_EQ(CheckHddPasswordControl(control, u"SECRET", true), EFI_SUCCESS);
  EXPECT_EQ(SetHddPasswordFromControl(control, u""), EFI_SUCCESS);

  control.variable_index = kPasswordVariable;
  EXPECT_EQ(SetHddPasswordFromControl(control, u"secret"), EFI_UNSUPPORTED);
}

TEST(DrivePassword, IsNotAskedOnceTheDriveHasCountedTooManyRefusals) {
  PostMachine machine;
  machine.SetSwitches("secure_drive=ABC").PowerOn();
  ASSERT_TRUE(machine.AwaitText("Enter User password:"));
  for (int guess = 0; guess < 4; ++guess) {
    SubmitHddPassword(u"no", *GetHddSecurityEntry(0), HddPasswordKind::kUser);
  }
  Enter(machine, u"no");
  machine.Press(Key::kEnter);
  EXPECT_TRUE(machine.console().Shows("Power-off the system and then power it on"));
  machine.Press(Key::kEnter);
  EXPECT_EQ(machine.AwaitBoot(), "Disk 1");
}

}  // namespace
