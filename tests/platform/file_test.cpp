#include "platform/file.h"

#include <gtest/gtest.h>

#include "platform/protocol.h"
#include "simulator/firmware.h"

namespace {

TEST(WriteWholeFile, ReplacesALongerFileAndLosesNothingOnAFullDrive) {
  sim::Firmware firmware;
  sim::Drive& drive = firmware.AddDrive({.files = {{u"\\a.bin", {1, 2, 3, 4}}}, .capacity = 8});
  const ScopedFile root =
      ScopedFile::OpenVolume(LocateHandles<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()[0]);

  EXPECT_EQ(WriteWholeFile(root, u"A.BIN", Bytes{9}), EFI_SUCCESS);
  EXPECT_EQ(WriteWholeFile(root, u"a.bin", Bytes(9)), EFI_VOLUME_FULL);
  EXPECT_EQ(WriteWholeFile(root, u"b.bin", Bytes(9)), EFI_VOLUME_FULL);
  EXPECT_EQ(drive.files.size(), 1);
  EXPECT_EQ(root.Open(u"a.bin").ReadAll(8), Bytes{9});
  EXPECT_EQ(root.List().at(0).name, u"a.bin");
}

}  // namespace
