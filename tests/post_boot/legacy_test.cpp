// The legacy device order, with the board's stand-in: hard disks 1 to 3 and the CD drive 4.

#include "platform/hardware.h"
#include "post_boot/boot/boot_option.h"
#include "post_boot/controls/order_moves.h"
#include "post_boot/legacy/bbs_table.h"
#include "post_boot/legacy/legacy_groups.h"
#include "post_boot/options/boot_menu_items.h"
#include "post_boot/options/option_names.h"
#include "post_boot/options/option_tables.h"
#include "post_boot/options/save_options.h"
#include "setup_core/actions/prepare_setup.h"
#include "setup_core/variables/variable_cache.h"
#include "support/byte_writer.h"
#include "support/text.h"
#include "tests/post_boot/post_machine.h"

namespace {

constexpr uint16_t kHardDisks = 0x1000;
constexpr uint16_t kCdDrives = 0x1001;

class Legacy : public testing::Test {
 protected:
  Legacy() {
    machine.SetSwitches("legacy_bios");
    machine.PowerOnAndWait();
  }

  static Bytes Image(const std::vector<LEGACY_DEV_ORDER_GROUP>& groups) {
    Bytes image;
    for (const LEGACY_DEV_ORDER_GROUP& group : groups) AppendLegacyGroup(image, group);
    return image;
  }

  void Store(const Bytes& image) {
    machine.nvram().Write(kLegacyOrderName, kLegacyOrderGuid, image);
  }
  Bytes Stored() { return machine.nvram().Read(kLegacyOrderName, kLegacyOrderGuid); }

  static std::vector<uint16_t> Priorities() {
    std::vector<uint16_t> priorities;
    for (const BBS_TABLE& entry : GetBbsTable()->entries.subspan(1)) {
      priorities.push_back(uint16_t{entry.boot_priority});
    }
    return priorities;
  }

  PostMachine machine;
};

TEST_F(Legacy, EveryDeviceIsABootMenuItem) {
  std::vector<std::string> names;
  for (size_t item = 3; item < CountBootMenuItems(); ++item) {
    names.push_back(ToUtf8(*GetBootMenuItemName(item)));
  }
  EXPECT_THAT(names, ElementsAre("OLDTIMER HD80", "OLDTIMER HD250", "Secondary Master HDD",
                                 "SILVER DVD-RW"));
}

TEST_F(Legacy, GroupsFollowTheBootOrderAndOnlyListedDevicesStayDisabled) {
  machine.nvram().Write(kDisabledDevicesName, kDisabledDevicesGuid,
                        DevicePath(DevicePathOf(GetBbsTable()->HandleOf(1))).bytes());
  machine.AddOption(u"Boot2000", u"Second of its type",
                    DevicePath(PathOf(*FindBootOption(kHardDisks))));
  machine.SetOrder({kCdDrives, kHardDisks, 0x2000, 1, 2, 3});
  Store(Image({{kBbsHardDisk, {0xFF01, 0x0002, 0xFF03, 0x00EE}}, {kBbsCdRom, {4}}}));

  machine.PowerOnAndWait();
  EXPECT_EQ(Stored(), Image({{kBbsCdRom, {4}}, {kBbsHardDisk, {2, 3, 0xEE, 0xFF01}}}));
  EXPECT_THAT(machine.StoredOrder(), ElementsAre(kCdDrives, kHardDisks, 1, 2, 3));
  EXPECT_EQ(machine.nvram().Read(u"LegacyDev", kLegacyOrderGuid), Bytes({2, 0}));
  EXPECT_EQ(machine.nvram().Read(u"LegacyGroup", kLegacyOrderGuid), Bytes({0, 0}));

  Bytes defaults = Image({{kBbsHardDisk, {1, 2, 3}}, {kBbsCdRom, {4}}});
  SyncLegacyOrderWithBootOrder(defaults);
  EXPECT_EQ(defaults, Image({{kBbsCdRom, {4}}, {kBbsHardDisk, {1, 2, 3}}}));
}

TEST_F(Legacy, ADamagedOrderIsLeftAlone) {
  const Bytes damaged = ByteWriter().Le32(kBbsHardDisk).Le16(0).Le16(1).Take();
  Store(damaged);
  machine.PowerOnAndWait();
  EXPECT_EQ(Stored(), damaged);
  EXPECT_THAT(machine.StoredOrder(), testing::Contains(kHardDisks));
}

TEST_F(Legacy, ADeviceDisabledInSetupIsNotBootedFromAfterTheReset) {
  PrepareSetupData();
  SelectLegacyBootOverride(0);
  SetVariableValue(kLegacyOrderVariable, LEGACY_DEV_ORDER_GROUP::kHeaderSize, 2,
                   &gBootOrderDisabledMarker);
  EXPECT_EQ(GetBootOptionDisplayName(*FindBootOption(kHardDisks)), u"OLDTIMER HD250");
  SaveBootOptions();

  machine.PowerOnAndWait().Call([] { BootLoadOption(kHardDisks); });
  EXPECT_THAT(Priorities(), ElementsAre(kBbsDoNotBootFrom, 0, 1, kBbsUnprioritized));
}

TEST_F(Legacy, ADeviceChosenInTheMenuComesFirst) {
  machine.Call([] { BootBootMenuItem(4); });
  EXPECT_THAT(Priorities(), ElementsAre(1, 0, 2, 3));
  EXPECT_THAT(machine.acpi().Find("BGRT"), IsEmpty());
}

}  // namespace
