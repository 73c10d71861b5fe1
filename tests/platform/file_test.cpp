#include "platform/file.h"

#include <gmock/gmock.h>

#include "platform/pool.h"
#include "platform/protocol.h"
#include "platform/variable.h"
#include "simulator/firmware.h"

namespace {

using testing::ElementsAre;
using testing::Pair;

ScopedFile FirstRoot() {
  return ScopedFile::OpenVolume(LocateHandles<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()[0]);
}

TEST(WriteWholeFile, ReplacesALongerFileAndLosesNothingOnAFullDrive) {
  sim::Firmware firmware;
  sim::Drive& drive = firmware.AddDrive({.files = {{u"\\a.bin", {1, 2, 3, 4}}}, .capacity = 8});
  const ScopedFile root = FirstRoot();

  EXPECT_EQ(WriteWholeFile(root, u"A.BIN", Bytes{9}), EFI_SUCCESS);
  EXPECT_EQ(WriteWholeFile(root, u"a.bin", Bytes(9)), EFI_VOLUME_FULL);
  EXPECT_EQ(WriteWholeFile(root, u"b.bin", Bytes(9)), EFI_VOLUME_FULL);
  EXPECT_EQ(drive.files.size(), 1);
  EXPECT_EQ(root.Open(u"a.bin").ReadAll(8), Bytes{9});
  EXPECT_EQ(root.List().at(0).name, u"a.bin");

  // Room for the second copy and no more is enough for it.
  EXPECT_EQ(WriteWholeFile(root, u"a.bin", Bytes(7, 5)), EFI_SUCCESS);
  EXPECT_THAT(drive.files, ElementsAre(Pair(u"\\a.bin", Bytes(7, 5))));
}

// A file or a variable of any size can come from outside: what the memory left cannot hold is
// refused, and is read once there is room.
TEST(OutsideSizes, AreRefusedBeyondTheMemoryLeft) {
  sim::Firmware firmware;
  firmware.AddDrive({.files = {{u"\\big.bin", Bytes(4096, 1)}}});
  constexpr EFI_GUID kVendor = "5C7A1E2F-2D6B-4E35-9B0A-7C41E8D2F6A3"_guid;
  WriteNvram(u"Big", kVendor, EFI_VARIABLE_BOOTSERVICE_ACCESS, Bytes(4096, 2));
  const ScopedFile root = FirstRoot();

  const size_t limit = std::exchange(firmware.memory().pool_block_limit, 1024);
  EXPECT_EQ(root.Open(u"big.bin").ReadAll(1 << 20), std::nullopt);
  EXPECT_EQ(ReadNvram(u"Big", kVendor), std::nullopt);
  EXPECT_FALSE(HasRoomFor(size_t{1} << 62, 8));

  firmware.memory().pool_block_limit = limit;
  EXPECT_EQ(root.Open(u"big.bin").ReadAll(1 << 20), Bytes(4096, 1));
  EXPECT_EQ(ReadNvram(u"Big", kVendor), Bytes(4096, 2));
}

// Old and new content do not fit side by side, so the file is written over in place.
TEST(WriteWholeFile, WritesInPlaceOnADriveWithoutRoomForTwoCopies) {
  const struct { size_t old_size, new_size; } cases[] = {{6, 4}, {4, 6}, {1, 8}};
  for (const auto [old_size, new_size] : cases) {
    SCOPED_TRACE(testing::Message() << old_size << " -> " << new_size);
    sim::Firmware firmware;
    sim::Drive& drive =
        firmware.AddDrive({.files = {{u"\\a.bin", Bytes(old_size, 1)}}, .capacity = 8});
    EXPECT_EQ(WriteWholeFile(FirstRoot(), u"a.bin", Bytes(new_size, 2)), EFI_SUCCESS);
    EXPECT_THAT(drive.files, ElementsAre(Pair(u"\\a.bin", Bytes(new_size, 2))));
  }
}

TEST(WriteWholeFile, KeepsTheOldContentWhenTheDriveIsPulledHalfway) {
  sim::Firmware firmware;
  sim::Drive& drive = firmware.AddDrive({.files = {{u"\\DIR\\old.txt", Bytes(6, 1)}}});
  const ScopedFile root = FirstRoot();

  for (const size_t shorter : {0, 1}) {
    drive.pulled_after_bytes = 3;
    EXPECT_TRUE(EFI_ERROR(WriteWholeFile(root, u"\\DIR\\old.txt", Bytes(8 - shorter * 4, 2))));
    EXPECT_FALSE(drive.plugged);
    drive.plugged = true;
    EXPECT_EQ(drive.files.at(u"\\DIR\\old.txt"), Bytes(6, 1));
  }

  // What was left of the copy is no obstacle to the next attempt.
  drive.pulled_after_bytes.reset();
  EXPECT_EQ(WriteWholeFile(root, u"\\DIR\\OLD.TXT", Bytes(8, 2)), EFI_SUCCESS);
  EXPECT_THAT(drive.files, ElementsAre(Pair(u"\\DIR\\old.txt", Bytes(8, 2))));
}

}  // namespace
