// From the driver's entry to the start of a loader.

#include "platform/hardware.h"
#include "platform/pool.h"
#include "platform/protocols/boot_handover.h"
#include "platform/protocols/logo_invalidate.h"
#include "platform/protocols/post_state.h"
#include "platform/protocols/startup_check.h"
#include "platform/uefi/status_code.h"
#include "platform/uefi/usb.h"
#include "post_boot/boot/boot_option.h"
#include "post_boot/boot/launcher.h"
#include "post_boot/flow/boot_flows.h"
#include "post_boot/flow/post_state.h"
#include "post_boot/keys/key_actions.h"
#include "post_boot/screen/boot_graphics_table.h"
#include "support/byte_writer.h"
#include "tests/post_boot/post_machine.h"

namespace {

constexpr uint32_t kMajorError = EFI_ERROR_CODE | EFI_ERROR_MAJOR;

TEST(PostFlow, BootsTheFirstOptionWhenTheTimeIsUp) {
  PostMachine machine;
  machine.SetTimeout(3);
  const auto start = machine.PowerOn().now();
  EXPECT_EQ(machine.AwaitBoot(), "Disk 1");
  EXPECT_GE(machine.now() - start, 3s);
  EXPECT_LT(machine.now() - start, 4s);
  EXPECT_THAT(machine.nvram().Read(u"BootCurrent"), ElementsAre(1, 0));
  EXPECT_NE(gST->ConsoleInHandle, gST->ConsoleOutHandle);
}

TEST(PostFlow, KeysRequestSetupOrTheBootMenu) {
  const std::tuple<Key, bool, BootFlow> cases[] = {
      {Key::kDelete, true, BootFlow::kNormal},
      {Key::kF2, true, BootFlow::kNormal},
      {Key(u'.'), true, BootFlow::kNormal},
      {Key::kF2.WithShift(), false, BootFlow::kNormal},
      {Key(u'.').WithShift(), false, BootFlow::kNormal},
      {Key::kF8, false, BootFlow::kBootMenu},
  };
  PostMachine machine;
  machine.PowerOnAndWait();
  auto* state = LocateProtocol<POST_STATE_PROTOCOL>();
  for (const auto& [key, setup, flow] : cases) {
    machine.keyboard().Queue(key);
    machine.keyboard().Queue(Key::kDelete);  // Only the first key of a poll counts.
    bool enter_setup = false;
    uint32_t boot_flow = 0;
    state->PollPostKeyState(&enter_setup, &boot_flow);
    EXPECT_EQ(enter_setup, setup);
    EXPECT_EQ(BootFlow{boot_flow}, flow);
    gEnterSetup = false;
  }
}

TEST(PostFlow, TheBootMenuKeyCanBeDisabled) {
  PostMachine machine;
  machine.SetPasswords(u"", u"", QuietBoot::kOff);
  machine.ChangeSetup([](SETUP_VARIABLE& setup) { setup.boot_menu_disabled = 1; });
  machine.PowerOnAndWait().Press(Key::kF8);
  EXPECT_TRUE(machine.console().Shows("Entering Boot Menu..."));
  EXPECT_EQ(machine.AwaitBoot(), "Disk 1");
}

TEST(PostFlow, AHotKeyBootsItsOptionUnlessItsVariableIsStaleOrShort) {
  PostMachine machine;
  machine.PowerOnAndWait();
  const Bytes option = machine.nvram().Read(u"Boot0003");
  uint32_t crc = 0;
  gBS->CalculateCrc32(option.data(), option.size(), &crc);
  const auto key_option = [](uint32_t crc, uint16_t scan_code) {
    constexpr uint32_t kOneKeyWithControl = 1u << 30 | 1 << 9;
    return ByteWriter().Le32(kOneKeyWithControl).Le32(crc).Le32(3).Le32(scan_code).Take();
  };
  Bytes cut = key_option(crc, SCAN_F5);
  cut.resize(14);
  machine.nvram().Write(u"Key0000", kGlobalVariableGuid, cut);
  machine.nvram().Write(u"Key0001", kGlobalVariableGuid, key_option(crc + 1, SCAN_F6));
  machine.nvram().Write(u"Key0002", kGlobalVariableGuid, key_option(crc, SCAN_F7));

  machine.PowerOnAndWait()
      .Press(Key::kF5.WithControl())
      .Press(Key::kF6.WithControl())
      .Press(Key::kF7);
  EXPECT_EQ(machine.AwaitBoot(1s), "");
  machine.Press(Key::kF7.WithControl());
  EXPECT_EQ(machine.AwaitBoot(), "Disk 3");
}

TEST(PostFlow, TriesBootNextThenTheOrderThenSetup) {
  PostMachine machine;
  for (const size_t disk : {1, 2, 3}) machine.disk(disk).files.clear();
  machine.AddOption(u"Boot0001", u"A", machine.AddLoader("a"));
  machine.AddOption(u"Boot0002", u"B", machine.AddLoader("b"));
  machine.AddOption(u"Boot0003", u"Off", machine.AddLoader("off"), 0);
  machine.AddOption(u"Boot0004", u"Gone", machine.VolumePath(machine.usb()).AppendFile(u"\\gone"));
  machine.SetOrder({3, 2, 4, 1});
  machine.nvram().Write(u"BootNext", kGlobalVariableGuid, BytesOf(uint16_t{1}));

  machine.PowerOn();
  EXPECT_TRUE(machine.AwaitSetup());
  EXPECT_THAT(machine.started, ElementsAre("a", "b", "a"));
  EXPECT_FALSE(machine.nvram().Find(u"BootNext"));
  EXPECT_FALSE(machine.nvram().Find(u"BootCurrent"));
  EXPECT_TRUE(machine.Reported(kMajorError, 0x03051002));
  EXPECT_TRUE(machine.Reported(kMajorError, 0x03051003));
}

decltype(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL::OutputString) gOutputString;
int gNothingToBootLines;
// Stops a machine that tells it far more often than once a second.
EFI_STATUS EFIAPI CountNothingToBootLines(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* self,
                                          const char16_t* text) {
  if (std::u16string_view(text).starts_with(u"No option to boot to.") &&
      ++gNothingToBootLines > 20) {
    HaltMachine();
  }
  return gOutputString(self, text);
}

TEST(PostFlow, WithNothingToBootAndNoKeyboardItLooksAgainOnceASecond) {
  PostMachine machine;
  for (const size_t disk : {1, 2, 3}) machine.Unplug(machine.disk(disk));
  machine.SetOrder({});
  // Its fallback finds nothing to start either.
  machine.nvram().Write(kTpmBootFlowName, kTpmBootFlowGuid, BytesOf(BootFlow::kResume));
  machine.PowerOn();
  gST->ConIn = nullptr;
  gOutputString = std::exchange(gST->ConOut->OutputString, CountNothingToBootLines);

  machine.RunFor(10s);
  EXPECT_EQ(machine.state(), sim::RunState::kRunning);
  EXPECT_THAT(gNothingToBootLines, testing::AllOf(testing::Ge(8), testing::Le(11)));
  gST->ConOut->OutputString = gOutputString;
}

TEST(Booting, FindsAPartitionByItsSignatureAndAVolumesDefaultLoader) {
  PostMachine machine;
  machine.disk(2).partitioned = true;
  machine.AddLoader("default");
  machine.usb().files[kRemovableMediaFileName] = sim::SimulatedImage("default");
  machine.PowerCycle();
  const DevicePath volume = machine.VolumePath(machine.disk(2));
  machine.AddOption(u"Boot0010", u"Stick", machine.VolumePath(machine.usb()));
  machine.AddOption(u"Boot0011", u"System",
                    DevicePath(NodesOf(volume.get()).back()).AppendFile(kRemovableMediaFileName));
  machine.SetOrder({0x10, 0x11});

  EXPECT_EQ(machine.PowerOn().AwaitBoot(), "Disk 2");
  EXPECT_THAT(machine.started, ElementsAre("default"));
}

decltype(EFI_BOOT_SERVICES::LoadImage) gLoadImage;
EFI_STATUS EFIAPI RefuseOnce(bool, EFI_HANDLE, const DevicePathNode*, const void*, size_t,
                             EFI_HANDLE*) {
  gBS->LoadImage = gLoadImage;
  return EFI_SECURITY_VIOLATION;
}

TEST(Booting, ARefusedImageIsExplainedAndTheNextOptionRuns) {
  PostMachine machine;
  machine.PowerOn().RunUntil([] { return gPostState == PostState::kPostFlow; });
  gLoadImage = std::exchange(gBS->LoadImage, RefuseOnce);
  ASSERT_TRUE(machine.AwaitText("Secure Boot Violation"));
  machine.Press(Key::kEnter);
  EXPECT_EQ(machine.AwaitBoot(), "Disk 2");
  EXPECT_TRUE(machine.Reported(kMajorError, 0x03051002));
}

TEST(BootFlows, TheOperatingSystemsRequestOpensSetupOnce) {
  PostMachine machine;
  machine.nvram().Write(u"OsIndications", kGlobalVariableGuid, BytesOf(uint64_t{3}));
  machine.PowerOn();
  EXPECT_TRUE(machine.AwaitSetup());
  EXPECT_EQ(ReadBootFlowVariable(), BootFlow::kFirmwareUi);
  EXPECT_EQ(machine.nvram().Read(u"OsIndications"), CopyBytes(BytesOf(uint64_t{2})));
  EXPECT_EQ(machine.PowerOn().AwaitBoot(), "Disk 1");
}

TEST(BootFlows, RowsDecideAboutWaitingAndBooting) {
  PostMachine machine;
  machine.PowerOnAndWait().SetBootFlow(BootFlow::kError);
  EXPECT_EQ(ProcessBootFlow(), EFI_UNSUPPORTED);

  machine.nvram().Write(kTpmBootFlowName, kTpmBootFlowGuid, BytesOf(BootFlow::kResume));
  gEnterSetup = true;
  EXPECT_EQ(ProcessBootFlow(), EFI_NOT_STARTED);
  EXPECT_FALSE(gEnterSetup);
  EXPECT_EQ(RunBootFlowFallback(), EFI_NOT_STARTED);

  ProcessBootFlowRow({.flow = BootFlow::kNormal, .message_id = 23, .message_seconds = 1});
  EXPECT_TRUE(machine.console().Shows("Entering Boot Menu..."));
}

int gHandOvers;
EFI_STATUS EFIAPI CountHandOver() { return ++gHandOvers, EFI_SUCCESS; }

TEST(BootFlows, AHandOverLeavesTheStartToThePlatformAndKeepsBootNext) {
  static BOOT_HANDOVER_PROTOCOL platform = {CountHandOver};
  PostMachine machine;
  const auto hand_over = [&] {
    gHandOvers = 0;
    machine.PowerOn();
    machine.SetBootFlow(BootFlow::kHandOver);
    InstallProtocol(&platform);
    EXPECT_EQ(machine.AwaitBoot(1s), "");
    EXPECT_EQ(ReadBootFlowVariable(), BootFlow::kNormal);
    return gHandOvers;
  };
  EXPECT_EQ(hand_over(), 1);
  machine.nvram().Write(u"BootNext", kGlobalVariableGuid, BytesOf(uint16_t{2}));
  EXPECT_EQ(hand_over(), 0);
  EXPECT_EQ(machine.PowerOn().AwaitBoot(), "Disk 2");
}

EFI_STATUS EFIAPI AnswerWithSetup(uint8_t*) { return StartupQueryProtocol::kEnterSetup; }
EFI_STATUS EFIAPI Succeed() { return EFI_SUCCESS; }

TEST(StartupCheck, ItsAnswerOpensSetupAndClearsTheFailure) {
  static StartupQueryProtocol query = {
      .second_request = 1, .Ask = AnswerWithSetup, .Prepare = Succeed};
  PostMachine machine;
  machine.nvram().Write(kCmosFailFlagName, kCmosFailFlagGuid, Bytes{7, 1});
  machine.PowerOn();
  InstallProtocol(&query);
  EXPECT_TRUE(machine.AwaitSetup());
  EXPECT_THAT(machine.nvram().Read(kCmosFailFlagName, kCmosFailFlagGuid), ElementsAre(7, 0));
}

decltype(EFI_BOOT_SERVICES::RegisterProtocolNotify) gRegisterNotify;
EFI_STATUS EFIAPI RefuseGraphicsNotify(const EFI_GUID* guid, EFI_EVENT event, void** key) {
  return *guid == EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid ? EFI_OUT_OF_RESOURCES
                                                      : gRegisterNotify(guid, event, key);
}

TEST(DriverEntry, AFailureLeavesNoProtocolBehind) {
  PostMachine machine;
  machine.PowerOn();
  gRegisterNotify = std::exchange(gBS->RegisterProtocolNotify, RefuseGraphicsNotify);
  ASSERT_TRUE(machine.AwaitText("The setup driver did not start"));
  EXPECT_FALSE(LocateProtocol<POST_SERVICE_PROTOCOL>());
  EXPECT_FALSE(LocateProtocol<POST_STATE_PROTOCOL>());
  EXPECT_FALSE(LocateProtocol<LOGO_INVALIDATE_PROTOCOL>());
}

TEST(KeyActions, DependOnTheModifiers) {
  const std::pair<Key, KeyAction> cases[] = {
      {Key::kTab, KeyAction::kTab},      {Key::kTab.WithShift(), KeyAction::kShiftTab},
      {Key(u'k'), KeyAction::kScrollUp}, {Key(u'K').WithShift(), KeyAction::kLetter},
      {Key(u'7'), KeyAction::kDigit},    {Key::kEnter.WithControl(), KeyAction::kNone},
  };
  for (const auto& [key, action] : cases) {
    EXPECT_EQ(MapKeyToAction({key.data().Key, key.data().KeyState}), action);
  }
}

TEST(Booting, FindsAUsbDriveByItsClassOrItsSerialNumber) {
  static EFI_USB_IO_PROTOCOL usb = {
      .UsbGetDeviceDescriptor =
          [](EFI_USB_IO_PROTOCOL*, EFI_USB_DEVICE_DESCRIPTOR* device) EFIAPI {
            *device = {.DeviceClass = 8, .IdVendor = 0x1234, .IdProduct = 0x5678};
            return EFI_SUCCESS;
          },
      .UsbGetStringDescriptor =
          [](EFI_USB_IO_PROTOCOL*, uint16_t, uint8_t, char16_t** text) EFIAPI {
            *text = static_cast<char16_t*>(AllocateCopyPool(BytesOf(u"S123")));
            return EFI_SUCCESS;
          },
      .UsbGetSupportedLanguages =
          [](EFI_USB_IO_PROTOCOL*, uint16_t** table, uint16_t* size) EFIAPI {
            static uint16_t english = 0x0409;
            *table = &english;
            *size = sizeof(english);
            return EFI_SUCCESS;
          }};
  const auto by_class = [](uint8_t device_class) {
    return DevicePath().AppendNode(MESSAGING_DEVICE_PATH, MSG_USB_CLASS_DP,
                                   ByteWriter().Le32(~0u).U8(device_class).Le16(0xFFFF).bytes());
  };
  const auto by_serial = [](std::u16string_view serial) {
    return DevicePath().AppendNode(
        MESSAGING_DEVICE_PATH, MSG_USB_WWID_DP,
        ByteWriter().Le16(0).Le16(0x1234).Le16(0x5678).Append(ElementBytes(serial)).bytes());
  };
  PostMachine machine;
  machine.AddLoader("stick", EFI_SUCCESS);
  machine.usb().files[kRemovableMediaFileName] = sim::SimulatedImage("stick");
  machine.PowerOnAndWait();
  EFI_HANDLE stick = LocateDevice(DevicePathNode::kGuid, machine.VolumePath(machine.usb()).get());
  InstallProtocol(stick, &usb);
  void* disk = nullptr;  // As the file system's driver has it open.
  gBS->OpenProtocol(stick, &EFI_DISK_IO_PROTOCOL::kGuid, &disk, gImageHandle, stick,
                    EFI_OPEN_PROTOCOL_BY_DRIVER);

  const std::pair<DevicePath, EFI_STATUS> cases[] = {{by_class(8), EFI_SUCCESS},
                                                     {by_class(3), EFI_NOT_FOUND},
                                                     {by_serial(u"S123"), EFI_SUCCESS},
                                                     {by_serial(u"S12"), EFI_NOT_FOUND},
                                                     {by_serial(u""), EFI_NOT_FOUND}};
  for (const auto& test : cases) {
    EFI_STATUS status = EFI_NOT_READY;
    machine.Call([&] { status = LaunchBootOption(test.first.get(), {}, ErrorReporting::kOff); });
    EXPECT_EQ(status, test.second) << &test - cases;
  }
}

TEST(Booting, AShellGetsTheCursorAndTheLogoIsNoLongerClaimed) {
  PostMachine machine;
  machine.AddOption(u"Boot0010", u"Shell", machine.AddLoader("shell"));
  std::vector<bool> cursor_and_logo;
  machine.AddProgram("shell", [&](EFI_HANDLE image, EFI_SYSTEM_TABLE*) {
    InstallProtocol<void>(image, nullptr, "6302D008-7F9B-4F30-87AC-60C9FEF5DA4E"_guid);
    cursor_and_logo = {gST->ConOut->Mode->CursorVisible, gBgrtTable->status != 0};
    return EFI_SUCCESS;
  });
  machine.PowerOnAndWait().Call([] { BootLoadOption(0x10); });
  EXPECT_THAT(cursor_and_logo, ElementsAre(true, false));
}

}  // namespace
