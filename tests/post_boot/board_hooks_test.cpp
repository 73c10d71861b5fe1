// What the board does around setup: driver health, special controls, key stores, the TPM, the CSM
// settings and the reset.

#include "platform/event.h"
#include "platform/hardware.h"
#include "platform/pool.h"
#include "platform/protocols/ata_bus.h"
#include "platform/protocols/os_recovery.h"
#include "platform/protocols/post_events.h"
#include "platform/protocols/reset_request.h"
#include "platform/protocols/tpm_configuration.h"
#include "platform/uefi/acpi.h"
#include "platform/variable.h"
#include "platform/variables/defaults.h"
#include "post_boot/boot/boot_option.h"
#include "post_boot/controls/driver_health.h"
#include "post_boot/controls/special_controls.h"
#include "post_boot/hooks/csm_hooks.h"
#include "post_boot/hooks/setup_hooks.h"
#include "post_boot/options/save_options.h"
#include "post_boot/security/key_stores.h"
#include "setup_core/actions/prepare_setup.h"
#include "setup_core/actions/setup_actions.h"
#include "setup_core/data/tables.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/hooks/hooks.h"
#include "setup_core/variables/variable_cache.h"
#include "support/byte_writer.h"
#include "tests/post_boot/post_machine.h"

namespace {

// The engine's part of a start of setup.
void StartSetupPages() {
  // Tests call this after the power-on and before they touch WorkingSetup or FindWorkingValue,
  // which look into the working records.
  PrepareSetupData();
  RaiseSetupPagesInitHook();
  RaiseSetupStartedHook();
}

SETUP_VARIABLE& WorkingSetup() {
  // The lookup's result is dereferenced without a check, so the record must be there already.
  return *FindWorkingRecord<SETUP_VARIABLE>(kSetupVariableName, kSetupVariableGuid);
}

TEST(DriverHealth, ListsControllersAndRepairsThemBeforeAReboot) {
  PostMachine machine;
  machine.SetSwitches("sick_driver");
  machine.PowerOnAndWait();
  EXPECT_EQ(BuildDriverHealthList(0), u"Ailing RAID Driver     Failed");
  EXPECT_EQ(BuildDriverHealthList(1), std::nullopt);
  RefreshDriverHealthCount(0);
  EXPECT_EQ(BuildControllerHealthList(0), u"Mirror volume     Repair Required");
  EXPECT_EQ(BuildControllerHealthList(3), u"Spare disk     Configuration Required");
  EXPECT_EQ(BuildControllerHealthList(4), std::nullopt);

  CONTROL_RECORD row{};
  ProcessDriverHealthEntry(row, 0);
  EXPECT_EQ(BuildControllerHealthList(0), u"Mirror volume     Healthy");

  // Row 2 asks first. Escape is tried before Enter, so the reset that follows can only come from
  // the confirmation.
  machine.Call([&] { ProcessDriverHealthEntry(row, 2); }).Press(Key::kEscape);
  EXPECT_FALSE(machine.AwaitReset(1s));
  machine.Call([&] { ProcessDriverHealthEntry(row, 2); }).Press(Key::kEnter);
  EXPECT_TRUE(machine.AwaitReset(1s));
}

// The board's "Launch EFI Shell" row, in the setup's parsed forms.
CONTROL_RECORD* ShellLaunchControl() {
  PrepareSetupData();
  CONTROL_RECORD* shell = nullptr;
  // The row is found by the text it shows, not by an id. If several carried that prompt the last
  // one visited would win; with none the result is null, which the callers assert against before
  // they use it.
  ForEachBoundControl([&](CONTROL_RECORD& control) {
    if (GetHiiText(control.hii_handle, control.prompt_id) == u"Launch EFI Shell") shell = &control;
  });
  return shell;
}

TEST(SpecialControls, LaunchAFileFromAnyDriveOrSayWhyNot) {
  PostMachine machine;
  machine.PowerOnAndWait();
  CONTROL_RECORD* shell = ShellLaunchControl();
  ASSERT_TRUE(shell);
  bool handled = true;
  const auto launch = [&] { handled = DispatchSpecialControl(*shell); };

  // The warning names the cause that there is.
  machine.Call(launch);
  EXPECT_TRUE(machine.console().Shows("WARNING"));
  EXPECT_TRUE(machine.console().Shows("No EFI shell file was found."));
  EXPECT_FALSE(machine.console().Shows("Secure Boot"));
  machine.Press(Key::kEnter);
  EXPECT_FALSE(handled);
  // A missing file stays the cause with Secure Boot on; a shell that is there but fails is not.
  const uint8_t on = 1;
  WriteNvram(u"SecureBoot", kGlobalVariableGuid, kVolatileRuntimeVariable, BytesOf(on));
  machine.Call(launch);
  EXPECT_TRUE(machine.console().Shows("No EFI shell file was found."));
  machine.Press(Key::kEnter);
  machine.AddLoader("shellx64", EFI_ABORTED);
  machine.Call(launch);
  EXPECT_TRUE(machine.console().Shows("The Secure Boot is enabled"));
  machine.Press(Key::kEnter);

  machine.AddLoader("shell", EFI_SUCCESS);
  machine.Call(launch);
  EXPECT_TRUE(handled);

  gResetNeeded = true;
  machine.Call(launch);
  EXPECT_TRUE(machine.console().Shows("Save configuration and reset?"));
  // Five dispatches, two starts: the first two found no file, and the last stopped at the question
  // about the reset.
  EXPECT_THAT(machine.started, ElementsAre("shellx64", "shell"));
}

// With settings that wait for a reset, a file is not started: the save and reset are offered,
// and a save that the store refuses is told and starts nothing.
TEST(SpecialControls, ALaunchThatWaitsForAResetTellsASaveThatWasNotStored) {
  PostMachine machine;
  machine.PowerOnAndWait();
  CONTROL_RECORD* shell = ShellLaunchControl();
  ASSERT_TRUE(shell);
  machine.AddLoader("shell", EFI_SUCCESS);
  bool handled = false;
  const auto launch = [&] { handled = DispatchSpecialControl(*shell); };
  gResetNeeded = true;
  // Set to false so that the true expected below has to come from the launch itself.
  gChangesSaved = false;
  machine.Call(
      [] { gVariableCache[kPasswordVariable][offsetof(PASSWORD_VARIABLE, quiet_boot)] ^= 1; });
  // Taken after the change in the cache and before the launch: equal contents later prove that the
  // refused save left nothing behind, different ones that the second save went through.
  const auto before = machine.nvram().Stored();

  machine.nvram().RefuseWrites();
  machine.Call(launch);
  ASSERT_TRUE(machine.console().Shows("Save configuration and reset?"));
  machine.Press(Key::kEnter);
  EXPECT_TRUE(machine.console().Shows("Settings Not Saved"));
  // Quiet Boot's page, cut to leave room for the reason, and not the first page of its variable.
  EXPECT_TRUE(machine.console().Shows("  Boot Config... (not enough room in NVRAM)"));
  machine.Press(Key::kEnter);
  EXPECT_TRUE(handled);
  EXPECT_TRUE(gResetNeeded);
  EXPECT_TRUE(gChangesSaved);
  EXPECT_EQ(machine.nvram().Stored(), before);
  EXPECT_THAT(machine.started, IsEmpty());

  // An empty argument lifts the refusal. gResetNeeded is still set, so the same question comes up,
  // and this time Enter stores the settings; the shell stays unstarted even so.
  machine.nvram().RefuseWrites({});
  machine.Call(launch);
  machine.Press(Key::kEnter);
  EXPECT_TRUE(handled);
  EXPECT_NE(machine.nvram().Stored(), before);
  EXPECT_THAT(machine.started, IsEmpty());
}

Bytes SignatureList(const EFI_GUID& type, uint32_t signature_size, size_t bytes, uint8_t fill,
                    uint32_t header_size = 0) {
  ByteWriter list;
  // The list size covers the fixed header plus `bytes`: 28 + 96 = 124 for two 48-byte signatures.
  // `header_size` only fills its field and adds no bytes, so a value other than 0 describes a
  // header that is not there.
  list.Write(type).Le32(sizeof(EFI_SIGNATURE_LIST) + bytes).Le32(header_size).Le32(signature_size);
  return list.Fill(bytes, fill).Take();
}

Bytes operator+(Bytes first, const Bytes& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

TEST(KeyStores, AreValidatedAndClassified) {
  const Bytes hashes = SignatureList(kCertSha256Guid, 48, 96, 1);
  const Bytes known = SignatureList(kCertX509Guid, 80, 80, 2);
  const Bytes cut(known.begin(), known.end() - 1);
  // Counts signatures over both lists: 96 / 48 = 2 hashes and 80 / 80 = 1 certificate.
  EXPECT_EQ(ValidateSignatureLists(hashes + known), 3u);

  // A certificate list whose entry size cannot be right, 8 or 999 for 80 bytes, still counts as
  // present but not as known, although it is filled with 2. A hash list with a header, an entry
  // size of 0 or a foreign type counts as no store at all. A known certificate outranks equality
  // with the defaults.
  const std::tuple<Bytes, Bytes, std::optional<KeyStoreState>> cases[] = {
      {hashes, {}, KeyStoreState::kPresent},
      {hashes, hashes, KeyStoreState::kDefault},
      {hashes + hashes, hashes, KeyStoreState::kDefaultAndMore},
      {hashes + known, hashes + known, KeyStoreState::kKnownCertificate},
      {hashes + cut, known, KeyStoreState::kPresent},
      {SignatureList(kCertX509Guid, 8, 80, 2), {}, KeyStoreState::kPresent},
      {SignatureList(kCertX509Guid, 999, 80, 2), {}, KeyStoreState::kPresent},
      {SignatureList(kCertSha256Guid, 48, 96, 1, /*header_size=*/1), {}, std::nullopt},
      {SignatureList(kCertSha256Guid, 0, 96, 1), {}, std::nullopt},
      {SignatureList(kGlobalVariableGuid, 48, 96, 1), {}, std::nullopt},
      {{}, {}, std::nullopt},
  };
  for (const auto& [store, defaults, state] : cases) {
    EXPECT_EQ(ClassifyKeyStore(store, defaults, [](ConstByteSpan data) { return data[0] == 2; }),
              state);
  }
}

TEST(DefaultsLoaded, ThePagesStillShowTheKeysAndTheTpmAsTheyAre) {
  static TPM_CONFIGURATION_PROTOCOL tpm = {.enable = 1, .supported_pcr_banks = 0x12};
  PostMachine machine;
  machine.PowerOnAndWait();
  StartSetupPages();
  InstallProtocol(&tpm);
  // The keys go in after the start of setup, so what the pages show of them has to come from the
  // hook below. db has no default beside it and KEK equals its own, hence two different states, 1
  // and 2.
  const Bytes keys = SignatureList(kCertSha256Guid, 48, 48, 1);
  machine.nvram().Write(u"db", kImageSecurityDatabaseGuid, keys);
  machine.nvram().Write(u"KEK", kGlobalVariableGuid, keys);
  machine.nvram().Write(u"KEKDefault", kGlobalVariableGuid, keys);

  RaiseDefaultsLoadedHook();
  EXPECT_THAT(CopyBytes(FindWorkingValue(kSecureVarPresentName, kSecureBootSetupGuid)),
              ElementsAre(0, 0, 0, 1, 2, 0));
  EXPECT_EQ(WorkingSetup().tpm_enable, 1);
  EXPECT_THAT(WorkingSetup().pcr_bank_supported, ElementsAre(0, 2, 0, 0, 1));
}

TEST(Csm, FollowsTheChoiceOrSecureBootAtTheSave) {
  // Auto follows Secure Boot and turns the CSM off when that is on; an explicit choice wins over
  // it, as the third row shows.
  const std::tuple<CsmSupport, uint8_t, CsmSupport> cases[] = {
      {CsmSupport::kAuto, 1, CsmSupport::kDisabled},
      {CsmSupport::kAuto, 0, CsmSupport::kEnabled},
      {CsmSupport::kEnabled, 1, CsmSupport::kEnabled},
  };
  for (const auto& [choice, secure_boot, result] : cases) {
    PostMachine machine;
    machine.ChangeSetup([](SETUP_VARIABLE& setup) { setup.csm_support = CsmSupport::kDisabled; });
    machine.PowerOnAndWait();
    StartSetupPages();
    WorkingSetup().csm_choice = choice;
    FindWorkingValue(kSecureBootSetupName, kSecureBootSetupGuid)[0] = secure_boot;

    machine.Call(SaveBootOptions);
    EXPECT_EQ(CsmSupport{WorkingSetup().csm_support}, result);
    EXPECT_EQ(!machine.nvram().Find(kDefaultBootOrderName, kDefaultBootOrderGuid),
              result == CsmSupport::kEnabled);
  }
}

TEST(Csm, TheCopyOfTheRootPointerIsWipedBeforeALegacyBoot) {
  static EFI_ACPI_ROOT_POINTER root = {.Signature = {'R', 'S', 'D'}};
  constexpr uint64_t kRegion = 0xE8000;
  constexpr uint32_t kMtrr = 0x26D;
  PostMachine machine;
  machine.SetSwitches("legacy_bios");
  machine.ChangeSetup([](SETUP_VARIABLE& setup) { setup.csm_support = CsmSupport::kEnabled; });
  machine.PowerOnAndWait();
  // Has to be published before the copies are placed, or there would be no root pointer to copy;
  // its signature is what the search looks for.
  gBS->InstallConfigurationTable(&kAcpi20TableGuid, &root);
  const auto region_holds = [](std::string_view text) {
    std::string region;
    // Reads the first 256 bytes one at a time into a string; zero bytes are kept, so the search
    // goes past them.
    for (size_t i = 0; i < 0x100; ++i) region += ReadMmio8(kRegion + i);
    return region.find(text) != std::string::npos;
  };
  const uint64_t protection = ReadMsr(kMtrr);

  PlaceLegacyTableCopies();
  EXPECT_TRUE(region_holds("RSD"));
  ClearLegacyTableCopies();
  // Only the root pointer goes: the text IFE$ in the same region has to survive.
  EXPECT_TRUE(!region_holds("RSD") && region_holds("IFE$"));
  EXPECT_EQ(ReadMsr(kMtrr), protection);
}

TEST(SavedReset, IsAFullOneWhenAProcessorSettingNeedsIt) {
  constexpr EFI_GUID kAmdSetupGuid = "3A997502-647A-4C82-998E-52EF9486A247"_guid;
  // The position decides, not the value: 9 at offset 39 asks for a full reset, the same 9 at
  // offset 40 does not.
  const std::tuple<size_t, uint8_t, bool> cases[] = {{39, 9, true}, {150, 1, true}, {40, 9, false}};
  for (const auto& [offset, value, full] : cases) {
    PostMachine machine;
    machine.PowerOnAndWait();
    StartSetupPages();
    FindWorkingValue(u"AmdSetup", kAmdSetupGuid)[offset] = value;
    SaveBootOptions();
    RaiseBeforeSavedResetHook();
    // Bit 3 of port 0xCF9 selects a full reset, so the hook's decision can be read there before
    // any reset happens.
    EXPECT_EQ((ReadPort8(0xCF9) & 0x08) != 0, full) << offset;
  }
}

TEST(ResetRequest, IsCarriedOutAtTheLogo) {
  static RESET_REQUEST_PROTOCOL request;
  // Assigned on every run, because the initializer of a static runs once and `pending` is 0 after
  // the request has been carried out.
  request = {.pending = 1, .reset_type = EfiResetWarm};
  PostMachine machine;
  // Not PowerOnAndWait: the request has to appear while the start is still under way.
  machine.PowerOn();
  InstallProtocol(&request);
  EXPECT_TRUE(machine.AwaitReset(1s));
  EXPECT_EQ(machine.reset_type(), EfiResetWarm);
  EXPECT_EQ(request.pending, 0);
}

bool EFIAPI IsRequested() { return true; }
EFI_STATUS EFIAPI GetSettings(OS_RECOVERY_SETTINGS* settings) {
  *settings = {.enabled = 1, .folder = u"Rescue"};
  return EFI_SUCCESS;
}

TEST(RecoveryLoader, StartsFromFixedDisksOnlyBeforeTheOption) {
  static OS_RECOVERY_PROTOCOL recovery = {.IsRequested = IsRequested, .GetSettings = GetSettings};
  constexpr char16_t kLoader[] = u"\\EFI\\Rescue\\Boot\\bootmgfw.efi";
  PostMachine machine;
  machine.AddLoader("rescue");
  // The same loader lies on a fixed disk and on the stick, so the single start expected below
  // shows that the stick's copy was not started as well.
  machine.disk(3).files[kLoader] = machine.usb().files[kLoader] = sim::SimulatedImage("rescue");
  static std::string starts;
  machine.PowerOn();
  InstallProtocol(&recovery);
  const ScopedEvent before = ScopedEvent::OnProtocol(
      kBeforeImageStartEvent, [](EFI_EVENT, void*) EFIAPI { starts += '('; });
  const ScopedEvent after = ScopedEvent::OnProtocol(kAfterImageStartEvent,
                                                    [](EFI_EVENT, void*) EFIAPI { starts += ')'; });
  EXPECT_EQ(machine.AwaitBoot(), "Disk 1");
  EXPECT_THAT(machine.started, ElementsAre("rescue"));
  // The loader returned: what was given up for its start is taken back before the option's.
  EXPECT_EQ(starts, "()(");
}

TEST(SavedReset, MakesOnlyUnlockedDrivesForgetTheirState) {
  static std::vector<std::pair<ATA_DEVICE_RECORD*, std::vector<int>>> commands;
  ATA_DEVICE_RECORD locked{}, open{.next = &locked}, unprotected{.next = &open};
  // Word 78 is the same on all three, so word 128 alone tells them apart: 0 without protection,
  // 0x03 for the open drive, 0x07 for the locked one.
  for (ATA_DEVICE_RECORD* drive : {&locked, &open, &unprotected}) drive->identify[78] = 0x40;
  locked.identify[128] = 0x07;
  open.identify[128] = 0x03;
  ATA_BUS_PROTOCOL bus = {
      [](ATA_DEVICE_RECORD* drive, const ATA_COMMAND_BLOCK* block) EFIAPI {
        commands.push_back({drive, {block->command, block->feature, block->count}});
        return EFI_SUCCESS;
      },
      &unprotected};
  PostMachine machine;
  machine.PowerOnAndWait([&] { InstallProtocol(&bus); });
  RaiseBeforeSavedResetHook();
  EXPECT_THAT(commands, ElementsAre(testing::Pair(&open, ElementsAre(0xEF, 0x90, 6))));
}

// A driver whose one controller is its own handle, and which explains itself in one message.
struct FrailDriver {
  // The protocol functions are plain callbacks without a place for test data, so their answers
  // live in static members, set by InstallOn, Repair and the tests.
  static inline EFI_HANDLE handle;
  static inline EFI_DRIVER_HEALTH_STATUS state;
  // Repair calls this unchecked, so a test that lets a repair happen must set it first.
  static inline std::function<void()> on_repair;
  static inline EFI_HII_HANDLE form;

  static EFI_STATUS EFIAPI GetHealthStatus(EFI_DRIVER_HEALTH_PROTOCOL*, EFI_HANDLE controller,
                                           EFI_HANDLE child, EFI_DRIVER_HEALTH_STATUS* answer,
                                           EFI_DRIVER_HEALTH_HII_MESSAGE** messages,
                                           void** its_form) {
    if (controller != handle || child) return EFI_UNSUPPORTED;
    // The second entry stays zero and ends the list. The list is copied to the pool because it
    // lives on this stack frame and the caller frees what it gets.
    const EFI_DRIVER_HEALTH_HII_MESSAGE list[2] = {
        {gEngineHiiHandle, AddStringInAllLanguages(gEngineHiiHandle, u"The array needs care")}};
    *messages = static_cast<EFI_DRIVER_HEALTH_HII_MESSAGE*>(AllocateCopyPool(BytesOf(list)));
    *answer = state;
    *its_form = form;
    return EFI_SUCCESS;
  }
  static EFI_STATUS EFIAPI Repair(EFI_DRIVER_HEALTH_PROTOCOL*, EFI_HANDLE, EFI_HANDLE,
                                  EFI_DRIVER_HEALTH_REPAIR_NOTIFY) {
    state = EfiDriverHealthStatusHealthy;
    on_repair();
    return EFI_SUCCESS;
  }

  static void InstallOn(EFI_HANDLE device, EFI_DRIVER_HEALTH_STATUS first_state) {
    static EFI_DRIVER_HEALTH_PROTOCOL health = {GetHealthStatus, Repair};
    state = first_state;
    // With a null device the installation creates a new handle and stores it in `handle`;
    // otherwise the protocol joins the given one.
    handle = device;
    InstallProtocol(handle, &health);
    void* opened = nullptr;
    // Opening the protocol by driver records this image as the one that manages the handle, which
    // is how a handle gets known as a driver's controller.
    gBS->OpenProtocol(handle, &health.kGuid, &opened, gImageHandle, handle,
                      EFI_OPEN_PROTOCOL_BY_DRIVER);
  }
};

TEST(DriverHealth, ShowsTheMessagesAndLeadsToTheFormOfAControllerToConfigure) {
  PostMachine machine;
  machine.PowerOnAndWait();
  PrepareSetupData();
  FrailDriver::InstallOn(nullptr, EfiDriverHealthStatusConfigurationRequired);
  PAGE_RECORD& page = Pages()[1];
  // Page and driver share one HII handle, which is how the driver's form is matched to this page.
  page.hii_handle = FrailDriver::form = gEngineHiiHandle;
  RefreshDriverHealthCount(0);

  CONTROL_RECORD row{};
  row.page_id = 7;
  // Both numbers are chosen so that a change shows: the target has to move away from 0xFFFF, and
  // the page's parent has to become 7, the page the row is on.
  row.target_page_id = 0xFFFF;
  machine.Call([&] { ProcessDriverHealthEntry(row, 0); });
  EXPECT_TRUE(machine.console().Shows("The array needs care"));
  machine.Press(Key::kEnter);
  EXPECT_EQ(row.target_page_id, page.page_id);
  EXPECT_EQ(page.parent_page_id, 7);
}

TEST(DriverHealth, ADeviceThatFailsToLoadIsRepairedAndTriedAgain) {
  PostMachine machine;
  machine.AddOption(u"Boot0010", u"Array", machine.AddLoader("array"));
  // Empties the stick after the option has its path, so the first load fails; the repair puts the
  // files back and the second try succeeds.
  const auto files = std::exchange(machine.usb().files, {});
  FrailDriver::on_repair = [&] { machine.usb().files = files; };
  machine.PowerOnAndWait();
  // The health protocol goes on the stick's own handle, so the device that failed to load is the
  // one found in need of repair.
  FrailDriver::InstallOn(
      LocateDevice(DevicePathNode::kGuid, machine.VolumePath(machine.usb()).get()),
      EfiDriverHealthStatusRepairRequired);
  machine.Call([] { BootLoadOption(0x10); });
  EXPECT_THAT(machine.started, ElementsAre("array"));
}

}  // namespace
