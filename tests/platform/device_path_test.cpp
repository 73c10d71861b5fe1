/*
 * Checks that a built device path survives its byte form, that a prefix is told from the longer
 * path, and that damaged bytes are turned down.
 */
#include "platform/device_path.h"

#include <gtest/gtest.h>

namespace {

TEST(DevicePath, ParsesWhatItBuilds) {
  const DevicePath device = DevicePath().AppendNode(PCI_DEVICE_PATH{.Device = 3});
  const DevicePath file = DevicePath(device).AppendFile(u"\\a.efi");
  EXPECT_EQ(DevicePath::Parse(file.bytes()), file);
  EXPECT_TRUE(file.StartsWith(device));
  EXPECT_FALSE(device.StartsWith(file));
  EXPECT_EQ(FindNode<PCI_DEVICE_PATH>(file.get())->Device, 3);
}

TEST(DevicePath, RefusesMalformedBytes) {
  // The third case's node claims 9 bytes of the 8 there are; the fourth's 6 bytes are a whole
  // node.
  const Bytes cases[] = {
      {},
      {1, 1, 0, 0, 0x7F, 0xFF, 4, 0},  // A node without length.
      {1, 1, 9, 0, 0x7F, 0xFF, 4, 0},  // A node past the end.
      {1, 1, 6, 0, 0, 0},              // No end node.
  };
  for (const Bytes& bytes : cases) EXPECT_FALSE(DevicePath::Parse(bytes));
}

}  // namespace
