#include "toolkit/files/file_port.h"

#include <gtest/gtest.h>

#include "SkOSFile.h"
#include "platform/format.h"
#include "platform/protocol.h"
#include "platform/uefi/image.h"
#include "platform/uefi/media.h"
#include "resources/builtin_font.h"
#include "simulator/firmware.h"

namespace {

Bytes Text(std::string_view text) { return {text.begin(), text.end()}; }

std::string Contents(std::string_view name) {
  const auto file = PortFileOpen(name);
  if (!file) return "none";
  Bytes bytes(file->size());
  return {bytes.begin(), bytes.begin() + file->Read(bytes)};
}

std::string DeviceContents(std::string_view name) {
  const auto file = DeviceFileOpen(name, OpenMode::kRead);
  if (!file) return "none";
  Bytes bytes(file->GetSize());
  return EFI_ERROR(file->Read(bytes)) ? "unreadable" : std::string(bytes.begin(), bytes.end());
}

class FilePort : public testing::Test {
 protected:
  FilePort() {
    firmware_.AddDrive({.files = {{u"\\both", Text("first")}}, .blocks = Bytes(4096, 'b')});
    firmware_.AddDrive(
        {.label = u"MY STICK",
         .files = {{u"\\both", Text("second")}, {u"\\dir\\one", Text("0123456789")}}});
  }

  sim::Firmware firmware_;
};

TEST_F(FilePort, SeeksOnTheDriversOwnFileSystemFirst) {
  EXPECT_EQ(Contents("FILE://both"), "first");
  EXPECT_EQ(Contents("file://dir\\one"), "0123456789");
  EXPECT_EQ(Contents("file://fs1:\\both"), "second");
  for (const char* name :
       {"file://absent", "file://fs2:\\both", "both", "fs0:\\both", "droidsans.ttf"}) {
    EXPECT_EQ(Contents(name), "none") << name;
  }

  HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(gImageHandle)->DeviceHandle =
      LocateHandles<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()[1];
  EXPECT_EQ(Contents("file://both"), "second");
}

TEST_F(FilePort, ReadsAllOrNothingAndStaysInsideTheFile) {
  for (const char* name : {"DroidSans.ttf", "file://dir\\one"}) {
    const auto file = PortFileOpen(name);
    Bytes buffer(10);
    ASSERT_EQ(file->Seek(file->size() - 7, SeekFrom::kStart), EFI_SUCCESS);
    ASSERT_EQ(file->Seek(2, SeekFrom::kCurrent), EFI_SUCCESS);
    EXPECT_EQ(file->Read(buffer), 0u);
    EXPECT_TRUE(EFI_ERROR(file->Seek(6, SeekFrom::kCurrent)));
    EXPECT_EQ(file->position(), file->size() - 5);
    EXPECT_EQ(file->Read(std::span(buffer).first(5)), 5u);
    EXPECT_EQ(buffer[4], name[0] == 'D' ? BuiltinFont().back() : '9');
  }
}

TEST_F(FilePort, ReachesEachKindOfDeviceByName) {
  constexpr EFI_GUID kFile = "ABCDEF01-2222-3333-4444-555555555555"_guid;
  firmware_.volume().AddSection(kFile, EFI_SECTION_RAW, Text("raw"));
  firmware_.volume().AddSection(kFile, EFI_SECTION_USER_INTERFACE, BytesOf(u"Logo"));
  EFI_LOAD_FILE_PROTOCOL loader{[](EFI_LOAD_FILE_PROTOCOL*, const EFI_DEVICE_PATH_PROTOCOL*, bool,
                                   size_t* size, void* buffer) EFIAPI -> EFI_STATUS {
    if (std::exchange(*size, 6) < 6) return EFI_BUFFER_TOO_SMALL;
    std::memcpy(buffer, "loaded", 6);
    return EFI_SUCCESS;
  }};
  InstallProtocol(&loader);

  const std::pair<std::string, std::string> cases[] = {
      {"MY_STICK:\\both", "second"},
      {"MY:\\both", "second"},
      {"my:\\both", "none"},
      {"fv0:ABCDEF01-2222-3333-4444-555555555555:19", "raw"},
      {"FV0:/abcdef012222:0x19", "raw"},
      {"fv0:logo:19", "raw"},
      {"fv0:logo:10", "none"},
      {"fv0:other", "none"},
      {Format("a:0x%x:3", reinterpret_cast<uintptr_t>("memory")), "mem"},
      {"blk0:10:2", "bb"},
      {"blk0:ffd", "bbb"},
      {"blk0:2000", "none"},
      {"lf0:", "loaded"},
      {"lf1:", "none"},
      {"fs:\\both", "none"},
      {"fs0", "none"},
      {"x0:\\both", "none"},
      {"", "none"},
  };
  for (const auto& [name, contents] : cases) EXPECT_EQ(DeviceContents(name), contents) << name;
  EXPECT_EQ(DeviceContents("fv0:logo").substr(4, 3), "raw");
}

// The block runs of a volume in memory: two blocks of 4 bytes, then one of 2.
std::string gVolumeMemory = "0123456789";

EFI_STATUS EFIAPI VolumeAddress(EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL*, EFI_PHYSICAL_ADDRESS* base) {
  *base = reinterpret_cast<uintptr_t>(gVolumeMemory.data());
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI VolumeBlocks(EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL*, EFI_LBA block, size_t* size,
                               size_t* count) {
  if (block > 2) return EFI_INVALID_PARAMETER;
  *size = block < 2 ? 4 : 2;
  *count = block < 2 ? 2 - block : 1;
  return EFI_SUCCESS;
}

TEST_F(FilePort, ReadsAWholeFirmwareVolumeFromItsMemory) {
  EXPECT_EQ(DeviceContents("fv0:"), "none");  // without its block protocol

  EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL blocks{.GetPhysicalAddress = VolumeAddress,
                                            .GetBlockSize = VolumeBlocks};
  EFI_HANDLE volume = firmware_.volume().handle();
  ASSERT_EQ(InstallProtocol(volume, &blocks), EFI_SUCCESS);
  EXPECT_EQ(DeviceContents("fv0:"), gVolumeMemory);
  EXPECT_EQ(DeviceContents("fv0:/"), gVolumeMemory);

  const auto file = DeviceFileOpen("fv0:", OpenMode::kRead);
  Bytes middle(3);
  ASSERT_EQ(file->Seek(6, SeekFrom::kStart), EFI_SUCCESS);
  ASSERT_EQ(file->Read(middle), EFI_SUCCESS);
  EXPECT_EQ(std::string(middle.begin(), middle.end()), "678");
  EXPECT_EQ(file->Read(middle), EFI_END_OF_FILE);
  EXPECT_EQ(file->position(), 9);
}

TEST_F(FilePort, GivesSkiaHandlesThatItCanTellFromForeignOnes) {
  FILE* font = sk_fopen("DroidSans.ttf", kRead_SkFILE_Flag);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(sk_fgetsize(font), BuiltinFont().size());
  uint8_t start[4];
  EXPECT_EQ(sk_fread(start, sizeof(start), font), sizeof(start));
  EXPECT_EQ(sk_ftell(font), sizeof(start));
  sk_fclose(font);
  EXPECT_EQ(sk_fopen("absent.ttf", kRead_SkFILE_Flag), nullptr);

  alignas(std::max_align_t) uint8_t foreign[64] = {};
  FILE* handle = reinterpret_cast<FILE*>(foreign);
  EXPECT_EQ(sk_fgetsize(handle), 0);
  EXPECT_EQ(sk_fread(start, sizeof(start), handle), 0);
  EXPECT_FALSE(sk_fseek(handle, 0));
  EXPECT_TRUE(sk_feof(handle));
  sk_fclose(handle);
}

}  // namespace
