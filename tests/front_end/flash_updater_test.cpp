#include "front_end/flash/flash_updater.h"

#include <gmock/gmock.h>

#include "platform/firmware_identity.h"
#include "platform/protocol.h"
#include "platform/protocols/image_flash.h"
#include "platform/uefi/image.h"
#include "platform/variables/boot_flow.h"
#include "tests/harness/setup_machine.h"
#include "tests/harness/update_image.h"

namespace {

using testing::AllOf;
using testing::Contains;
using testing::EndsWith;
using testing::IsSupersetOf;
using testing::Not;

constexpr char kUsbDrive[] = "fs3:\\ [64 MB]";
constexpr char kReallyUpdate[] = "Do you really want to update BIOS?";
constexpr char kSucceeded[] = "Update successfully! System will be reset!";
constexpr char kNotProper[] = "Selected file is not a proper BIOS!";
constexpr char kNotUefi[] = "Selected file is not a UEFI BIOS!";
constexpr size_t kHeaderSize = 4096;

Bytes Flipped(Bytes image, size_t offset) {
  image[offset] ^= 1;
  return image;
}

class Updater : public testing::Test {
 protected:
  static const Bytes& GoodImage() {
    static const Bytes image = MakeUpdateImage("4100");
    return image;
  }

  SetupMachine& OpenUsbDrive() {
    machine.Open("Tool").Open("LUMO Flash Utility");
    return machine.Click("via Storage Devices(s)").Click("Next").Click(kUsbDrive);
  }

  // Chooses the first file of the USB drive, and agrees to read it.
  SetupMachine& Read(const Bytes& image) {
    machine.usb().files[u"\\new.cap"] = image;
    machine.PowerOnIntoSetup();
    return OpenUsbDrive().Press(Key::kEnter).Click("Yes");
  }

  SetupMachine& PowerOnWith(std::string_view switches) {
    machine.SetSwitches(switches).PowerOn();
    EXPECT_TRUE(machine.RunUntil([&] { return !machine.ShownPage().empty(); }));
    return machine.Wait(1s);
  }

  bool FlashIsUnchanged() { return machine.flash().blocks == factory_flash; }

  SetupMachine machine;
  const Bytes factory_flash = machine.flash().blocks;
};

TEST_F(Updater, FlashesASignedImageAndResetsByItself) {
  // Left over from a larger image.
  machine.flash().blocks.back() = 0;
  EXPECT_THAT(Read(GoodImage()).Texts(), Contains(kReallyUpdate));
  EXPECT_THAT(machine.Click("Yes").Wait(1s).Texts(), Contains(kSucceeded));
  ASSERT_TRUE(machine.AwaitReset(5s));

  EXPECT_EQ(machine.reset_type(), EfiResetCold);
  Bytes expected(GoodImage().begin() + kHeaderSize, GoodImage().end());
  expected.resize(factory_flash.size(), 0xFF);
  EXPECT_TRUE(machine.flash().blocks == expected);
  EXPECT_THAT(machine.PowerOnIntoSetup().Texts(), IsSupersetOf({"4100", "01/02/2026"}));
}

TEST_F(Updater, RefusesBadImagesBeforeAnyOfTheirCodeRuns) {
  const Bytes& good = GoodImage();
  Bytes longer = good;
  longer.push_back(0);
  Bytes overstated = good;
  ++overstated[offsetof(EFI_CAPSULE_HEADER, CapsuleImageSize) + 2];
  const std::tuple<const char*, Bytes, const char*> cases[] = {
      {"the last byte changed", Flipped(good, good.size() - 1), kNotProper},
      {"the version changed", Flipped(good, 64), kNotProper},
      {"the header's padding changed", Flipped(good, kHeaderSize - 1), kNotProper},
      {"a byte added", longer, kNotProper},
      {"more declared than there is", overstated, kNotProper},
      {"no header", Bytes(good.begin() + kHeaderSize, good.end()), kNotProper},
      {"another model", MakeUpdateImage("4100", "--model HALOX-B350"), kNotProper},
      {"cut short", Bytes(good.begin(), good.end() - 1), kNotUefi},
      {"no image at all", Bytes(29, 0x5A), kNotUefi},
      {"empty", {}, "Reading failed!"},
  };
  bool driver_started = false;
  machine.AddProgram("flash_driver", [&](EFI_HANDLE, EFI_SYSTEM_TABLE*) {
    driver_started = true;
    return EFI_ABORTED;
  });
  machine.usb().files[u"\\new.cap"] = {};
  machine.PowerOnIntoSetup();
  OpenUsbDrive();
  for (const auto& [name, image, message] : cases) {
    machine.usb().files[u"\\new.cap"] = image;
    EXPECT_THAT(machine.Press(Key::kEnter).Click("Yes").Texts(), Contains(message)) << name;
    EXPECT_FALSE(driver_started) << name;
    machine.Click("Ok");
  }
  EXPECT_TRUE(FlashIsUnchanged());

  machine.usb().files[u"\\new.cap"] = good;
  EXPECT_THAT(machine.Press(Key::kEnter).Click("Yes").Texts(), Contains(kNotUefi));
  EXPECT_TRUE(driver_started);
  machine.Click("Ok");
  EXPECT_TRUE(LocateProtocol<ImageFlashProtocol>());
}

// The platform's answers when Secure Boot does not trust the image's flash driver: a violation
// leaves the image loaded, unstarted; a denial loads nothing.
struct Refusal {
  const char* name;
  bool at_start;
  EFI_STATUS answer;
} gRefusal;
decltype(EFI_BOOT_SERVICES::LoadImage) gLoadImage;
decltype(EFI_BOOT_SERVICES::StartImage) gStartImage;

EFI_STATUS EFIAPI LoadUntrusted(bool policy, EFI_HANDLE parent, const DevicePathNode* path,
                                const void* source, size_t size, EFI_HANDLE* handle) {
  const EFI_STATUS loaded = gLoadImage(policy, parent, path, source, size, handle);
  if (EFI_ERROR(loaded) || gRefusal.at_start) return loaded;
  if (gRefusal.answer == EFI_ACCESS_DENIED) gBS->UnloadImage(std::exchange(*handle, nullptr));
  return gRefusal.answer;
}

EFI_STATUS EFIAPI StartUntrusted(EFI_HANDLE handle, size_t* size, char16_t** data) {
  if (!gRefusal.at_start) return gStartImage(handle, size, data);
  gBS->UnloadImage(handle);
  return gRefusal.answer;
}

TEST_F(Updater, SaysThatSecureBootRefusedAnImageWhoseDriverItDoesNotTrust) {
  const Refusal refusals[] = {{"loading violates", false, EFI_SECURITY_VIOLATION},
                              {"loading is denied", false, EFI_ACCESS_DENIED},
                              {"starting violates", true, EFI_SECURITY_VIOLATION}};
  machine.usb().files[u"\\new.cap"] = GoodImage();
  machine.PowerOnIntoSetup();
  OpenUsbDrive();
  gLoadImage = std::exchange(gBS->LoadImage, LoadUntrusted);
  gStartImage = std::exchange(gBS->StartImage, StartUntrusted);
  const size_t images = LocateHandles<EFI_LOADED_IMAGE_PROTOCOL>().size();
  for (const Refusal& refusal : refusals) {
    gRefusal = refusal;
    EXPECT_THAT(
        machine.Press(Key::kEnter).Click("Yes").Texts(),
        AllOf(Contains("Secure Boot Violation"), Contains(kNotProper), Not(Contains(kNotUefi))))
        << refusal.name;
    machine.Click("Ok");
    EXPECT_EQ(LocateHandles<EFI_LOADED_IMAGE_PROTOCOL>().size(), images) << refusal.name;
    EXPECT_STREQ(+LocateProtocol<ImageFlashProtocol>()->info->version_low, "14") << refusal.name;
  }
  gBS->LoadImage = gLoadImage;
  gBS->StartImage = gStartImage;
  EXPECT_TRUE(FlashIsUnchanged());
}

TEST_F(Updater, RefusesEveryImageWhenThePlatformHasNoCheck) {
  machine.usb().files[u"\\new.cap"] = GoodImage();
  machine.PowerOnIntoSetup();
  UninstallProtocol(LocateHandles<ImageFlashProtocol>().at(0),
                    LocateProtocol<ImageFlashProtocol>());
  EXPECT_THAT(OpenUsbDrive().Press(Key::kEnter).Click("Yes").Texts(), Contains(kNotProper));
}

TEST_F(Updater, IsAsBeforeWhenTheUserDeclinesOrTheWriteFails) {
  Read(GoodImage()).Click("No");
  EXPECT_THAT(machine.Texts(), IsSupersetOf({"Version:  4014", "Version: 4100"}));
  ASSERT_EQ(LocateHandles<ImageFlashProtocol>().size(), 1u);
  EXPECT_STREQ(+LocateProtocol<ImageFlashProtocol>()->info->version_low, "14");

  machine.flash().read_only = true;
  machine.Press(Key::kEnter).Click("Yes").Click("Yes");
  EXPECT_THAT(machine.Texts(),
              IsSupersetOf({"BIOS update failed!", "The flash cannot be written."}));
  EXPECT_THAT(machine.Click("Ok").Texts(),
              IsSupersetOf({"Help", "File Path: fs3:\\HALOX-K720M-R-TAVO-4100.CAP"}));
  EXPECT_TRUE(FlashIsUnchanged());

  machine.flash().read_only = false;
  EXPECT_TRUE(machine.Press(Key::kEnter).Click("Yes").Click("Yes").AwaitReset(7s));
  EXPECT_FALSE(FlashIsUnchanged());
}

TEST_F(Updater, ReadsNoInputWhileItWrites) {
  static uint32_t mode, remaining = 100;
  static FLASH_IMAGE_INFO info = {.mode = &mode, .remaining_work = &remaining};
  static ImageFlashProtocol slow_flash = {
      .info = &info,
      .Flash =
          [](const void*, ImageFlashProtocol::Progress progress, size_t) EFIAPI {
            for (; remaining > 0; progress()) {
              gBS->Stall(200'000);
              --remaining;
            }
            return 0u;
          },
      .Check = [](const void*, ImageFlashProtocol::Progress, size_t) EFIAPI { return 0u; }};
  machine.AddProgram("flash_driver",
                     [](EFI_HANDLE, EFI_SYSTEM_TABLE*) { return InstallProtocol(&slow_flash); });
  Read(GoodImage()).Click("Yes");

  const PixelRect exit = *machine.PlaceOf("Exit");
  machine.tablet().MoveTo(exit.left + 5, exit.top + 5);
  for (const bool down : {true, false}) machine.tablet().SetButton(Button::kLeft, down);
  machine.keyboard().Queue(Key::kEscape);
  machine.RunUntil([] { return remaining < 50; });
  EXPECT_EQ(machine.ShownPage(), "flash updater");
  EXPECT_THAT(machine.Texts(), AllOf(Contains("Processing..."), Not(Contains("Help"))));
  EXPECT_EQ(machine.display().Pixel(450, 650) & 0xFFFFFF, 0xF08040u);
  EXPECT_EQ(machine.display().Pixel(550, 650) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(Updater, BrowsesFoldersAndOutlivesADriveThatIsPulled) {
  for (const char16_t* name : {u"x.cap.bak", u"Y.CAP", u"z.Cap", u"B\\deep.cap"}) {
    machine.usb().files[u"\\A\\" + std::u16string(name)] = Bytes(1234);
  }
  machine.PowerOnIntoSetup();
  EXPECT_THAT(OpenUsbDrive().Press(Key::kEnter).Texts(),
              AllOf(Contains("File Path: fs3:\\A\\"), Contains(EndsWith("<DIR>        B")),
                    Contains(EndsWith("           1234        x.cap.bak")),
                    Contains(EndsWith("Y.CAP")), Not(Contains(EndsWith("z.Cap")))));
  EXPECT_TRUE(machine.Press(Key::kDown).Press(Key::kEnter).Shows("File Path: fs3:\\A\\B\\"));
  EXPECT_TRUE(machine.Press(Key::kEnter).Shows("File Path: fs3:\\A\\"));

  machine.Unplug(machine.usb());
  EXPECT_EQ(machine.Press(Key::kEnd).Press(Key::kEnter).ShownPage(), "flash updater");
  EXPECT_TRUE(machine.Click(kUsbDrive).Shows("File Path: fs3:\\A\\"));

  EXPECT_EQ(machine.Press(Key::kEscape).Click("No").ShownPage(), "flash updater");
  EXPECT_EQ(machine.Click("Exit").Click("Yes").Focused(), "LUMO Flash Utility");
}

TEST_F(Updater, TakesTheKeysToEveryControl) {
  machine.usb().files[u"\\new.cap"] = {1};
  machine.PowerOnIntoSetup();
  std::vector<std::string> visited = {OpenUsbDrive().Focused()};
  for (int i = 0; i < 3; ++i) visited.push_back(machine.Press(Key::kTab).Focused());
  EXPECT_THAT(visited, testing::ElementsAre(EndsWith("new.cap"), "Exit", "Internet (Offline)",
                                            "fs0:\\ [64 MB]"));
  EXPECT_THAT(machine.Press(Key::kRight).Focused(), EndsWith("new.cap"));
}

TEST_F(Updater, WarnsOfDriveEncryptionWhileTheTpmIsOn) {
  machine.usb().files[u"\\new.cap"] = {1};
  machine.PowerOnIntoSetup().Open("Advanced").Open("Trusted Computing");
  machine.Choose("Security Device Support", "Enabled").Press(Key::kF10).Click("Ok").AwaitReset();
  machine.PowerOnIntoSetup();
  EXPECT_TRUE(OpenUsbDrive().Press(Key::kEnter).Shows("Important Notice!!!"));
  EXPECT_EQ(machine.Click("No").ShownPage(), "flash updater");
  EXPECT_TRUE(machine.Press(Key::kEnter).Click("Yes").Shows("Do you want to read this file?"));
}

TEST_F(Updater, OpensOnceOnRequestAndWorksWithoutDrives) {
  machine.nvram().Write(kEnterUpdaterName, kEnterUpdaterGuid, Bytes{1}, kStoredBootVariable);
  for (size_t disk = 1; disk <= Machine::kDiskCount; ++disk) machine.disk(disk).plugged = false;
  machine.usb().plugged = false;

  EXPECT_EQ(PowerOnWith("").Press(Key::kEnter).ShownPage(), "update method");
  EXPECT_EQ(machine.nvram().Read(kEnterUpdaterName, kEnterUpdaterGuid), Bytes{0});
  EXPECT_EQ(machine.Press(Key::kEnter).ShownPage(), "flash updater");
  EXPECT_EQ(machine.Press(Key::kEscape).Click("Yes").ShownPage(), "advanced mode");
}

TEST_F(Updater, IsAllThatARecoveryBootOffers) {
  EXPECT_EQ(PowerOnWith("recovery").ShownPage(), "flash updater");
  EXPECT_TRUE(machine.Click("Exit").Click("Yes").AwaitReset());
  EXPECT_EQ(machine.PowerOn().AwaitBoot(), "Disk 1");
}

TEST_F(Updater, FlashesACapsuleUnaskedButOnlyASignedOne) {
  machine.usb().files[u"\\bad.cap"] = Flipped(GoodImage(), GoodImage().size() - 1);
  machine.usb().files[u"\\good.cap"] = GoodImage();
  for (const char* switches : {"flash_update", "flash_update=bad.cap"}) {
    EXPECT_TRUE(PowerOnWith(switches).Shows("Update failed!")) << switches;
    EXPECT_EQ(machine.Click("Ok").ShownPage(), "flash updater");
    EXPECT_TRUE(machine.Click("Exit").Click("Yes").AwaitReset());
    EXPECT_TRUE(FlashIsUnchanged());
  }
  EXPECT_TRUE(PowerOnWith("flash_update=good.cap").AwaitReset(6s));
  // Read during POST: a boot option that runs has the volume's memory.
  machine.PowerOn();
  EXPECT_TRUE(machine.RunUntil([] { return RunningRelease().number() == 4100u; }));
  EXPECT_EQ(machine.AwaitBoot(), "Disk 1");
}

}  // namespace
