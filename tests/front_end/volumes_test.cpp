/*
 * Checks on simulated drives how volumes are listed, labelled, opened and numbered. The drives
 * must be added before RefreshVolumeList runs, since the later checks read the lists it leaves in
 * gVolumeList.
 */
#include "front_end/files/volumes.h"

#include <gmock/gmock.h>

#include "simulator/firmware.h"

namespace {

using testing::ElementsAre;
using testing::Field;

TEST(Volumes, AreNumberedTogetherAndTheUsbOnesLabelledApart) {
  sim::Firmware firmware;
  // With no drive added yet, the refresh reports an error rather than an empty list.
  EXPECT_EQ(RefreshVolumeList(), EFI_UNSUPPORTED);
  firmware.AddDrive({.bus = sim::Bus::kSata});
  firmware.AddDrive({.bus = sim::Bus::kUsb, .partitioned = true, .capacity = 32 << 20});
  firmware.AddDrive({.bus = sim::Bus::kUsb, .label = u"FIFTEEN LETTERS"});

  ASSERT_EQ(RefreshVolumeList(), EFI_SUCCESS);
  const auto label = [](const char16_t* text) { return Field(&Volume::label, text); };
  EXPECT_THAT(gVolumeList.all,
              ElementsAre(label(u"fs0:\\ [64 MB]"), label(u"fs1:\\ [32 MB]"), label(u"fs2:\\")));
  EXPECT_THAT(gVolumeList.usb, ElementsAre(label(u"fs0:\\ [USB 32 MB]"), label(u"fs2:\\")));
  // The label counts among the USB volumes, but the name keeps the number from the full list, so
  // this entry is shown as fs0 and opened as fs1.
  EXPECT_EQ(gVolumeList.usb[0].name, u"fs1:\\");
  EXPECT_TRUE(OpenVolumeFile(gVolumeList, u"fs2:\\"));
  EXPECT_FALSE(OpenVolumeFile(gVolumeList, u"fs3:\\"));
  EXPECT_FALSE(OpenVolumeFile(gVolumeList, u"fs2:"));
}

TEST(Volumes, AreNamedByTheNumberBeforeTheColon) {
  // Digits behind the colon do not count, and a missing number reads as 0. The last number is
  // 2^64, one more than fits, and stops at UINT64_MAX.
  const std::pair<const char16_t*, uint64_t> cases[] = {
      {u"fs12:\\7", 12}, {u"fs 3:", 3}, {u"fs:\\5", 0},
      {u"fs4", 4},       {u"", 0},      {u"fs18446744073709551616:", UINT64_MAX},
  };
  for (const auto& [path, number] : cases) EXPECT_EQ(ParseVolumeNumber(path), number);
}

}  // namespace
