#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <tuple>

#include "board/boot/load_option.h"
#include "board/flash/flash_medium.h"
#include "board/flash/volume_reader.h"
#include "board/hardware/hardware_bus.h"
#include "board/switches.h"
#include "platform/firmware_file.h"
#include "platform/firmware_identity.h"
#include "platform/hardware.h"
#include "platform/pool.h"
#include "platform/protocol.h"
#include "platform/protocols/post_events.h"
#include "support/byte_reader.h"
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
  EXPECT_FALSE(MappedFirmwareVolume(board::FlashVolumeHandle()));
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

// Where the copy of the volume lies, found from the logo's content.
struct CopyPlace {
  EFI_PHYSICAL_ADDRESS address = 0;
  size_t logo = 0;  // The offset of the logo's content, in the copy and on the medium.
};

CopyPlace FindCopy(Machine& machine) {
  const auto logo = board::FlashVolumeSection(kLogoFile, EFI_SECTION_RAW);
  if (!logo) return {};
  const Bytes& flash = machine.flash().blocks;
  const size_t offset =
      std::search(flash.begin(), flash.end(), logo->begin(), logo->end()) - flash.begin();
  return {reinterpret_cast<uintptr_t>(logo->data()) - offset, offset};
}

size_t VolumeSize(const Bytes& flash) {
  return ByteReader(flash).Read<EFI_FIRMWARE_VOLUME_HEADER>().FvLength;
}

// Where the last file of a volume begins, and where it ends.
std::pair<size_t, size_t> LastFile(ConstByteSpan volume) {
  size_t offset = 0;
  std::pair<size_t, size_t> last;
  while (const auto file = NextFirmwareFile(volume, offset)) {
    last = {file->header.data() - volume.data(), offset};
  }
  return last;
}

// A boot option that does `meanwhile` while it runs, and returns.
void RunOptionThatReturns(const std::function<void()>& meanwhile) {
  Announce(kBeforeImageStartEvent);
  meanwhile();
  Announce(kAfterImageStartEvent);
}

// The firmware takes no second volume of the same name: an option that returns finds the volume on
// its handle, read by the board wherever the copy now lies and as the medium now holds it.
TEST(FlashMedium, IsReadAgainOnItsHandleWhereverAReturningOptionLeftItsPlaceOrWhatItWrote) {
  enum class Meanwhile { kNothing, kHoldsItsPlace, kWritesTheLogo, kWritesFreeSpace, kFlashes };
  for (const Meanwhile meanwhile :
       {Meanwhile::kNothing, Meanwhile::kHoldsItsPlace, Meanwhile::kWritesTheLogo,
        Meanwhile::kWritesFreeSpace, Meanwhile::kFlashes}) {
    SCOPED_TRACE(static_cast<int>(meanwhile));
    Machine machine;
    StartBoardAlone(machine);
    const EFI_HANDLE handle = board::FlashVolumeHandle();
    Bytes& flash = machine.flash().blocks;
    const size_t logo_offset = FindCopy(machine).logo;
    const uint8_t first_of_logo = flash[logo_offset];

    // Twice: the second time, the board's own readers give the copy back.
    for (int time = 0; time < 2; ++time) {
      CopyPlace copy = FindCopy(machine);
      ASSERT_NE(copy.address, 0u);
      RunOptionThatReturns([&] {
        switch (meanwhile) {
          case Meanwhile::kNothing:
            break;
          case Meanwhile::kHoldsItsPlace:
            ASSERT_EQ(gBS->AllocatePages(AllocateAddress, EfiLoaderData, 1, &copy.address),
                      EFI_SUCCESS);
            break;
          case Meanwhile::kWritesTheLogo:
            flash[copy.logo] ^= 0xFF;
            break;
          case Meanwhile::kWritesFreeSpace:
            flash[VolumeSize(flash) - 1] = 0x5A;
            break;
          case Meanwhile::kFlashes: {
            Bytes sector(board::kFlashSectorSize);
            ASSERT_EQ(board::ReadFlash(board::FlashSize() - sector.size(), sector), EFI_SUCCESS);
            ASSERT_EQ(board::WriteFlash(board::FlashSize() - sector.size(), sector), EFI_SUCCESS);
            break;
          }
        }
      });
      EXPECT_EQ(board::FlashVolumeHandle(), handle);
      ASSERT_TRUE(VolumeIsReadable());
      const auto logo = board::FlashVolumeSection(kLogoFile, EFI_SECTION_RAW);
      EXPECT_EQ(ReadFirmwareSection(handle, kLogoFile, EFI_SECTION_RAW),
                Bytes(logo->begin(), logo->end()));
      EXPECT_EQ(logo->front(), flash[copy.logo]);
      const auto mapped = MappedFirmwareVolume(handle);
      ASSERT_TRUE(mapped);
      EXPECT_EQ(mapped->data() + copy.logo, logo->data());
      EXPECT_EQ(mapped->size(), VolumeSize(flash));
    }
    if (meanwhile == Meanwhile::kWritesTheLogo) EXPECT_EQ(flash[logo_offset], first_of_logo);
  }
}

// Every file of the volume, with its type and content, as a reader of it lists and reads them.
std::vector<std::tuple<EFI_GUID, uint8_t, Bytes>> ListFiles(EFI_HANDLE volume) {
  auto* files = HandleProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(volume);
  Bytes key(files->KeySize);
  std::vector<std::tuple<EFI_GUID, uint8_t, Bytes>> list;
  for (;;) {
    EFI_GUID name;
    uint8_t type = EFI_FV_FILETYPE_ALL;
    uint32_t attributes = 0, authentication = 0;
    size_t size = 0;
    if (files->GetNextFile(files, key.data(), &type, &name, &attributes, &size) != EFI_SUCCESS) {
      break;
    }
    void* content = nullptr;
    uint8_t read_type = 0;
    size_t read_size = 0;
    EXPECT_EQ(files->ReadFile(files, &name, &content, &read_size, &read_type, &attributes,
                              &authentication),
              EFI_SUCCESS);
    EXPECT_EQ(read_size, size);
    EXPECT_EQ(read_type, type);
    list.emplace_back(name, type, CopyBytes({static_cast<uint8_t*>(content), read_size}));
    FreePool(content);
  }
  return list;
}

// A section as the volume's reader gives it: ReadFirmwareSection reads a mapped volume in place.
std::optional<Bytes> SectionThroughReader(EFI_HANDLE volume, const EFI_GUID& file, uint8_t type,
                                          size_t instance = 0) {
  auto* files = HandleProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(volume);
  void* data = nullptr;
  size_t size = 0;
  uint32_t authentication = 0;
  if (files->ReadSection(files, &file, type, instance, &data, &size, &authentication) !=
      EFI_SUCCESS) {
    return std::nullopt;
  }
  const PoolPtr<uint8_t> owner(static_cast<uint8_t*>(data));
  return CopyBytes({owner.get(), size});
}

TEST(FlashMedium, TheBoardsReaderGivesTheFilesAndSectionsThatTheFirmwaresGave) {
  Machine machine;
  StartBoardAlone(machine);
  const EFI_HANDLE handle = board::FlashVolumeHandle();
  const auto before = ListFiles(handle);
  ASSERT_GT(before.size(), 3u);
  const auto release_before = RunningRelease();
  RunOptionThatReturns([] {});
  EXPECT_EQ(ListFiles(handle), before);
  EXPECT_EQ(RunningRelease().version, release_before.version);
  EXPECT_EQ(RunningRelease().date, release_before.date);

  auto* files = HandleProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(handle);
  // The end of the list stays the end, and a type that no file has ends it at once.
  Bytes key(files->KeySize, 0);
  EFI_GUID name;
  uint32_t attributes = 0, authentication = 0;
  size_t size = 0;
  uint8_t type = EFI_FV_FILETYPE_DRIVER;
  EXPECT_EQ(files->GetNextFile(files, key.data(), &type, &name, &attributes, &size), EFI_NOT_FOUND);
  type = EFI_FV_FILETYPE_ALL;
  while (files->GetNextFile(files, key.data(), &type, &name, &attributes, &size) == EFI_SUCCESS) {
    type = EFI_FV_FILETYPE_ALL;
  }
  EXPECT_EQ(files->GetNextFile(files, key.data(), &type, &name, &attributes, &size), EFI_NOT_FOUND);

  // A file's size alone, or as much of it as a buffer holds.
  const Bytes& logo_file = std::get<Bytes>(*std::ranges::find_if(
      before, [](const auto& file) { return std::get<EFI_GUID>(file) == kLogoFile; }));
  EXPECT_EQ(files->ReadFile(files, &kLogoFile, nullptr, &size, &type, &attributes, &authentication),
            EFI_SUCCESS);
  EXPECT_EQ(size, logo_file.size());
  Bytes part(16);
  void* buffer = part.data();
  size = part.size();
  EXPECT_EQ(files->ReadFile(files, &kLogoFile, &buffer, &size, &type, &attributes, &authentication),
            EFI_WARN_BUFFER_TOO_SMALL);
  EXPECT_EQ(size, logo_file.size());
  EXPECT_TRUE(StartsWith(logo_file, part));

  // Sections by type and instance.
  const auto logo = board::FlashVolumeSection(kLogoFile, EFI_SECTION_RAW);
  EXPECT_EQ(SectionThroughReader(handle, kLogoFile, EFI_SECTION_RAW),
            Bytes(logo->begin(), logo->end()));
  EXPECT_FALSE(SectionThroughReader(handle, kLogoFile, EFI_SECTION_RAW, 1));
  EXPECT_FALSE(SectionThroughReader(handle, kLogoFile, EFI_SECTION_PE32));
  EXPECT_FALSE(
      SectionThroughReader(handle, "00000000-0000-0000-0000-000000000001"_guid, EFI_SECTION_RAW));
  EXPECT_EQ(FindFirmwareFile(kLogoFile), handle);

  // Writes are refused.
  EXPECT_EQ(files->WriteFile(files, 0, 0, nullptr), EFI_WRITE_PROTECTED);
  auto* blocks = HandleProtocol<EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL>(handle);
  ASSERT_TRUE(blocks);
  size = 1;
  const uint8_t byte = 0;
  EXPECT_EQ(blocks->Write(blocks, 0, 0, &size, &byte), EFI_ACCESS_DENIED);
}

// The block protocol maps the volume's blocks, and reads within one block at a time.
TEST(FlashMedium, TheBoardsBlockProtocolReadsTheCopyByItsBlockMap) {
  Machine machine;
  StartBoardAlone(machine);
  RunOptionThatReturns([] {});
  auto* blocks = HandleProtocol<EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL>(board::FlashVolumeHandle());
  ASSERT_TRUE(blocks);
  const Bytes& flash = machine.flash().blocks;
  const size_t count = VolumeSize(flash) / board::kFlashSectorSize;
  size_t block_size = 0, block_count = 0;
  EXPECT_EQ(blocks->GetBlockSize(blocks, 0, &block_size, &block_count), EFI_SUCCESS);
  EXPECT_EQ(block_size, board::kFlashSectorSize);
  EXPECT_EQ(block_count, count);
  EXPECT_EQ(blocks->GetBlockSize(blocks, count - 1, &block_size, &block_count), EFI_SUCCESS);
  EXPECT_EQ(block_count, 1u);
  EXPECT_EQ(blocks->GetBlockSize(blocks, count, &block_size, &block_count), EFI_INVALID_PARAMETER);

  Bytes read(64);
  size_t size = read.size();
  EXPECT_EQ(blocks->Read(blocks, 1, 8, &size, read.data()), EFI_SUCCESS);
  EXPECT_TRUE(std::equal(read.begin(), read.end(), flash.begin() + board::kFlashSectorSize + 8));
  size = read.size();
  EXPECT_EQ(blocks->Read(blocks, 1, board::kFlashSectorSize - 16, &size, read.data()),
            EFI_BAD_BUFFER_SIZE);
  EXPECT_EQ(size, 16u);
  EXPECT_TRUE(std::equal(read.begin(), read.begin() + 16,
                         flash.begin() + 2 * board::kFlashSectorSize - 16));

  // While the next option runs, it reads nothing.
  Announce(kBeforeImageStartEvent);
  EFI_PHYSICAL_ADDRESS address = 0;
  EXPECT_TRUE(EFI_ERROR(blocks->GetPhysicalAddress(blocks, &address)));
  size = read.size();
  EXPECT_TRUE(EFI_ERROR(blocks->Read(blocks, 0, 0, &size, read.data())));
}

// An option may write any block map into the volume's header: no block lies beyond the volume,
// wherever the sizes of its runs add up to.
TEST(FlashMedium, TheBoardsBlockProtocolFindsNoBlockBeyondTheVolumeWhateverItsMapSays) {
  Machine machine;
  EFI_FIRMWARE_VOLUME_HEADER header{};
  header.Signature = EFI_FVH_SIGNATURE;
  header.FvLength = board::kFlashSectorSize;
  header.HeaderLength = sizeof(header) + 3 * sizeof(EFI_FV_BLOCK_MAP_ENTRY);
  ByteWriter out;
  out.Write(header)
      .Write(EFI_FV_BLOCK_MAP_ENTRY{0xFFFFFFFF, 0xFFFFFFFF})
      .Write(EFI_FV_BLOCK_MAP_ENTRY{0xFFFFFFFF, 8})
      .Write(EFI_FV_BLOCK_MAP_ENTRY{0, 0});
  out.Fill(board::kFlashSectorSize - out.size(), 0xFF);
  const Bytes volume = out.Take();
  EFI_HANDLE handle = nullptr;
  ASSERT_EQ(InstallProtocol(handle, static_cast<void*>(nullptr),
                            "6B1C0E55-2F40-4E1A-9C3D-7A8B9C0D1E2F"_guid),
            EFI_SUCCESS);
  ASSERT_EQ(board::TakeOverVolumeBlocks(handle, volume), EFI_SUCCESS);
  auto* blocks = HandleProtocol<EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL>(handle);
  ASSERT_TRUE(blocks);

  // The first run ends 2^33 - 1 bytes short of 2^64, and this block of the second 7 bytes short.
  const EFI_LBA lba = uint64_t{0xFFFFFFFF} + (uint64_t{1} << 30) - 1;
  size_t block_size = 0, block_count = 0;
  EXPECT_EQ(blocks->GetBlockSize(blocks, lba, &block_size, &block_count), EFI_INVALID_PARAMETER);
  Bytes read(8);
  size_t size = read.size();
  EXPECT_TRUE(EFI_ERROR(blocks->Read(blocks, lba, 0, &size, read.data())));
  EXPECT_EQ(blocks->GetBlockSize(blocks, 1, &block_size, &block_count), EFI_INVALID_PARAMETER);
  board::UninstallVolumeReader(handle);
}

// An option may write a volume badly and return. A cut or corrupt volume is not read at all, so
// nothing reads what may lie anywhere; the volume is read again after an option that puts a sound
// one back, or at the next start.
TEST(FlashMedium, AVolumeThatAReturningOptionLeftCutOrCorruptIsNotRead) {
  Bytes intact;
  size_t logo = 0;
  {
    Machine machine;
    StartBoardAlone(machine);
    intact = machine.flash().blocks;
    logo = FindCopy(machine).logo;
  }
  const size_t size = VolumeSize(intact);
  const auto [last_file, files_end] = LastFile(intact);
  constexpr size_t kFileTypeOffset = 18;
  constexpr size_t kVolumeChecksumOffset = 50;
  const size_t logo_file = logo - sizeof(EFI_COMMON_SECTION_HEADER) - sizeof(EFI_FFS_FILE_HEADER);
  const struct {
    const char* damage;
    size_t from;
    size_t to;  // Erased from `from`, or else one byte changed there.
  } cases[] = {
      {"cut in its last file, which has several sections", (last_file + files_end) / 2, size},
      {"a file's header", logo_file + kFileTypeOffset, 0},
      {"a section's size", logo - sizeof(EFI_COMMON_SECTION_HEADER), 0},
      {"the volume's checksum", kVolumeChecksumOffset, 0},
      {"where the next file would begin", AlignUp(files_end, kFirmwareFileAlignment), 0},
  };
  for (const auto& damaged : cases) {
    SCOPED_TRACE(damaged.damage);
    Machine machine;
    machine.flash().blocks = intact;
    StartBoardAlone(machine);
    const EFI_HANDLE handle = board::FlashVolumeHandle();
    Bytes& flash = machine.flash().blocks;
    RunOptionThatReturns([&] {
      if (damaged.to == 0) {
        flash[damaged.from] ^= 0x01;
      } else {
        std::fill(flash.begin() + damaged.from, flash.begin() + damaged.to, 0xFF);
      }
    });
    EXPECT_FALSE(HandleProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(handle));
    EXPECT_FALSE(board::FlashVolumeSection(kLogoFile, EFI_SECTION_RAW));
    EXPECT_FALSE(ReadFirmwareFileSection(kLogoFile));
    EXPECT_FALSE(MappedFirmwareVolume(handle));

    RunOptionThatReturns([&] { flash = intact; });
    EXPECT_TRUE(VolumeIsReadable());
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
