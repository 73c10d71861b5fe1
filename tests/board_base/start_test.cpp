#include <gmock/gmock.h>

#include <algorithm>

#include "board/boot/load_option.h"
#include "board/flash/flash_medium.h"
#include "board/hardware/hardware_bus.h"
#include "board/switches.h"
#include "platform/firmware_file.h"
#include "platform/hardware.h"
#include "platform/protocol.h"
#include "platform/protocols/post_events.h"
#include "support/byte_writer.h"
#include "support/text.h"
#include "tests/harness/machine.h"

namespace {

using ::testing::ElementsAre;

constexpr EFI_GUID kLogoFile = "7BB28B99-61BB-11D5-9A5D-0090273FC14D"_guid;

bool StartUntil(Machine& machine, std::string_view notice) {
  machine.SetSwitches("no_driver").PowerOn();
  return machine.RunUntil([&] { return machine.console().Shows(notice); });
}

void StartBoardAlone(Machine& machine) { ASSERT_TRUE(StartUntil(machine, "Nothing to boot")); }

// The descriptions in the boot order, after a start.
std::vector<std::string> BootList(Machine& machine) {
  StartBoardAlone(machine);
  const auto options = board::ReadBootOptions();
  const Bytes order = machine.nvram().Read(u"BootOrder");
  std::vector<std::string> list;
  for (size_t i = 0; i < order.size(); i += 2) {
    list.push_back(WideToAsciiString(options.at(order[i]).description));
  }
  return list;
}

TEST(BoardStart, LoadsTheDriverAndBootsTheFirstDisk) {
  Machine machine;
  EXPECT_EQ(machine.PowerOn().AwaitBoot(), "Disk 1");
}

TEST(FlashMedium, AWriteReachesTheDriveAndNotTheMountedVolume) {
  Machine machine;
  StartBoardAlone(machine);
  const Bytes sector(board::kFlashSectorSize, 0x5A);
  EXPECT_EQ(board::WriteFlash(1, sector), EFI_INVALID_PARAMETER);
  EXPECT_EQ(board::WriteFlash(board::FlashSize(), sector), EFI_INVALID_PARAMETER);
  EXPECT_EQ(board::WriteFlash(0, sector), EFI_SUCCESS);
  EXPECT_EQ(machine.flash().blocks.front(), 0x5A);
  EXPECT_TRUE(ReadFirmwareFileSection(kLogoFile));
  EXPECT_TRUE(StartUntil(machine, "The flash medium cannot be read"));
}

TEST(FlashMedium, GivesASectionOfTheMountedVolumeInPlace) {
  Machine machine;
  StartBoardAlone(machine);
  const auto logo = board::FlashVolumeSection(kLogoFile, EFI_SECTION_RAW);
  ASSERT_TRUE(logo);
  EXPECT_EQ(Bytes(logo->begin(), logo->end()), ReadFirmwareFileSection(kLogoFile));
  EXPECT_FALSE(board::FlashVolumeSection(kLogoFile, EFI_SECTION_PE32));
  EXPECT_FALSE(
      board::FlashVolumeSection("00000000-0000-0000-0000-000000000001"_guid, EFI_SECTION_RAW));
}

// The volume comes from a medium that an update rewrites: a section whose size runs past its file,
// or is shorter than its own header, gives nothing rather than bytes outside the file.
TEST(FlashMedium, GivesNoSectionWhoseSizeDoesNotFitItsFile) {
  // Where the logo's section header lies, found from its content; one machine runs at a time.
  Bytes flash;
  size_t header = 0;
  {
    Machine intact;
    StartBoardAlone(intact);
    const auto logo = board::FlashVolumeSection(kLogoFile, EFI_SECTION_RAW);
    ASSERT_TRUE(logo);
    flash = intact.flash().blocks;
    const auto found = std::search(flash.begin(), flash.end(), logo->begin(), logo->end());
    ASSERT_NE(found, flash.end());
    header = found - flash.begin() - sizeof(EFI_COMMON_SECTION_HEADER);
  }

  const struct {
    uint32_t size;
    uint32_t large_size;  // Read only when `size` says that the true size follows.
  } cases[] = {{0, 0}, {3, 0}, {0x100000, 0}, {0xFFFFFF, 0xFFFFFFFF}, {0xFFFFFF, 7}};
  for (const auto& [size, large_size] : cases) {
    SCOPED_TRACE(size);
    Machine damaged;
    damaged.flash().blocks = flash;
    const Bytes sizes = ByteWriter().Le32(size).Le32(large_size).Take();
    std::copy_n(sizes.begin(), 3, damaged.flash().blocks.begin() + header);
    std::copy_n(sizes.begin() + 4, 4, damaged.flash().blocks.begin() + header + 4);
    StartBoardAlone(damaged);
    EXPECT_FALSE(board::FlashVolumeSection(kLogoFile, EFI_SECTION_RAW));
  }
}

// What the driver does around the start of a boot option's image.
void Announce(const EFI_GUID& event) {
  EFI_HANDLE handle = nullptr;
  ASSERT_EQ(gBS->InstallProtocolInterface(&handle, &event, EFI_NATIVE_INTERFACE, nullptr),
            EFI_SUCCESS);
  gBS->UninstallProtocolInterface(handle, &event, nullptr);
}

bool VolumeIsReadable() {
  return HandleProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(board::FlashVolumeHandle()) &&
         ReadFirmwareFileSection(kLogoFile) &&
         board::FlashVolumeSection(kLogoFile, EFI_SECTION_RAW);
}

// A boot option needs none of the volume, and its loader the memory that the copy holds: the copy
// is given back while the option runs, with the firmware's reader of it, and read again when the
// option returns. Once the medium has been written, the copy no longer matches it and stays.
TEST(FlashMedium, ItsCopyIsGivenBackWhileABootOptionRuns) {
  Machine machine;
  StartBoardAlone(machine);
  const auto logo = board::FlashVolumeSection(kLogoFile, EFI_SECTION_RAW);
  ASSERT_TRUE(logo);
  const Bytes before(logo->begin(), logo->end());

  Announce(kBeforeImageStartEvent);
  EXPECT_FALSE(HandleProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(board::FlashVolumeHandle()));
  EXPECT_FALSE(board::FlashVolumeSection(kLogoFile, EFI_SECTION_RAW));
  EXPECT_FALSE(ReadFirmwareFileSection(kLogoFile));
  Announce(kAfterImageStartEvent);
  ASSERT_TRUE(VolumeIsReadable());
  const auto again = board::FlashVolumeSection(kLogoFile, EFI_SECTION_RAW);
  EXPECT_EQ(Bytes(again->begin(), again->end()), before);

  Bytes sector(board::kFlashSectorSize);
  ASSERT_EQ(board::ReadFlash(board::FlashSize() - sector.size(), sector), EFI_SUCCESS);
  ASSERT_EQ(board::WriteFlash(board::FlashSize() - sector.size(), sector), EFI_SUCCESS);
  Announce(kBeforeImageStartEvent);
  EXPECT_TRUE(VolumeIsReadable());
}

// An option that returns may leave something where the copy lay, or have written the medium, which
// the firmware's reader of the old copy no longer matches.
TEST(FlashMedium, ItsCopyIsPublishedAnewWhereAReturningOptionLeftSomethingOrWroteIt) {
  for (const bool writes : {false, true}) {
    SCOPED_TRACE(writes ? "written" : "left something");
    Machine machine;
    StartBoardAlone(machine);
    const auto logo = board::FlashVolumeSection(kLogoFile, EFI_SECTION_RAW);
    ASSERT_TRUE(logo);
    const Bytes& flash = machine.flash().blocks;
    const auto found = std::search(flash.begin(), flash.end(), logo->begin(), logo->end());
    ASSERT_NE(found, flash.end());
    EFI_PHYSICAL_ADDRESS copy = reinterpret_cast<uintptr_t>(logo->data()) - (found - flash.begin());
    const EFI_HANDLE first = board::FlashVolumeHandle();

    Announce(kBeforeImageStartEvent);
    if (writes) {
      Bytes sector(board::kFlashSectorSize);
      ASSERT_EQ(board::ReadFlash(board::FlashSize() - sector.size(), sector), EFI_SUCCESS);
      ASSERT_EQ(board::WriteFlash(board::FlashSize() - sector.size(), sector), EFI_SUCCESS);
    } else {
      ASSERT_EQ(gBS->AllocatePages(AllocateAddress, EfiLoaderData, 1, &copy), EFI_SUCCESS);
    }
    Announce(kAfterImageStartEvent);
    EXPECT_TRUE(VolumeIsReadable());
    EXPECT_NE(board::FlashVolumeHandle(), first);
    EXPECT_FALSE(HandleProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(first));
  }
}

TEST(FlashMedium, AUsbDriveCannotPassForIt) {
  Machine machine;
  machine.usb().blocks = std::exchange(machine.flash().blocks, Bytes(4096));
  EXPECT_TRUE(StartUntil(machine, "The flash medium cannot be read"));
}

TEST(DriveBootOptions, FollowTheDrivesAndKeepTheUsersOrder) {
  Machine machine;
  machine.usb().files = machine.disk(1).files;
  EXPECT_THAT(BootList(machine),
              ElementsAre("UEFI: Disk 1", "UEFI: Disk 2", "UEFI: Disk 3", "UEFI: USB DRIVE"));

  machine.nvram().Write(u"BootOrder", kGlobalVariableGuid, Bytes{3, 0, 4, 0, 1, 0});
  machine.usb().files.clear();
  EXPECT_THAT(BootList(machine), ElementsAre("UEFI: Disk 3", "UEFI: Disk 1"));

  const auto settled = machine.nvram().Stored();
  StartBoardAlone(machine);
  EXPECT_TRUE(machine.nvram().Stored() == settled);
}

TEST(DriveBootOptions, SpareAnotherOptionThatTookOneOfTheirNumbers) {
  Machine machine;
  StartBoardAlone(machine);
  board::AppendBootOption(1, {u"Installed system", DevicePath().AppendFile(u"\\os.efi")});
  machine.nvram().Write(u"Boot0009", kGlobalVariableGuid, Bytes{1, 0, 0, 0, 0xFF});
  EXPECT_THAT(BootList(machine),
              ElementsAre("UEFI: Disk 2", "UEFI: Disk 3", "Installed system", "UEFI: Disk 1"));
}

TEST(Switches, AreWholeWordsOfAVariableThatNoOperatingSystemCanWrite) {
  Machine machine;
  machine.SetSwitches("sick_driver  program=demo");
  EXPECT_EQ(board::SwitchValue("program"), "demo");
  EXPECT_EQ(board::SwitchValue("sick_driver"), "");
  EXPECT_FALSE(board::SwitchIsOn("sick"));

  machine.nvram().Write(board::kSwitchesVariableName, board::kBoardVariableGuid, BytesOf("program"),
                        kStoredRuntimeVariable);
  EXPECT_FALSE(board::SwitchIsOn("program"));
}

TEST(HardwareBus, AnswersForClaimedRegistersOnly) {
  Machine machine;
  board::InstallHardwareBus();
  board::ClaimRegisters(HardwareSpace::kPort, 0x70, 4,
                        {.read = [](uint64_t offset, size_t) { return 0xA0 + offset; }});
  board::ClaimRegisters(HardwareSpace::kPort, 0x71, 1, {});
  EXPECT_EQ(ReadPort8(0x73), 0xA3);
  EXPECT_EQ(ReadPort8(0x71), 0);

  WritePort8(0x70, 1);
  WritePort8(0x74, 2);
  WriteMmio8(0x70, 3);
  EXPECT_THAT(machine.writes, ElementsAre(sim::HardwareWrite{HardwareSpace::kPort, 0x74, 2},
                                          sim::HardwareWrite{HardwareSpace::kMemory, 0x70, 3}));
}

}  // namespace
