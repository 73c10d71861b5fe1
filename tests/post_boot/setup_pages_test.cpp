// The boot menu and the pages of the graphical setup that POST fills, with the board's stand-ins
// behind them.

#include <gmock/gmock.h>

#include "setup_core/boot/legacy_order.h"
#include "tests/harness/setup_machine.h"

namespace {

using testing::ElementsAre;

SetupMachine& OpenBootMenu(SetupMachine& machine) {
  machine.PowerOn();
  EXPECT_TRUE(machine.PressUntil(Key::kF8, [&] { return !machine.ShownPage().empty(); }));
  EXPECT_TRUE(machine.Wait(1s).Shows("Please select boot device:"));
  return machine;
}

TEST(BootMenuKey, BootsTheChoiceOrTheFirstItemOrOpensSetup) {
  SetupMachine machine;
  EXPECT_EQ(OpenBootMenu(machine).Press(Key::kDown).Press(Key::kEnter).AwaitBoot(), "Disk 2");
  EXPECT_EQ(OpenBootMenu(machine).Press(Key::kEscape).AwaitBoot(), "Disk 1");
  EXPECT_EQ(OpenBootMenu(machine).Click("Enter Setup").AwaitBoot(3s), "");
  EXPECT_TRUE(machine.Shows("Main"));
}

TEST(LegacyPages, ReorderTheDevicesOfAGroup) {
  SetupMachine machine;
  machine.SetSwitches("legacy_bios");
  machine.PowerOnIntoSetup().Open("Boot").Open("Hard Drive BBS Priorities");
  machine.Choose("Boot Option #1", "OLDTIMER HD250");
  EXPECT_EQ(machine.ValueOf("Boot Option #2"), "OLDTIMER HD80");

  machine.Press(Key::kF10).Click("Ok").AwaitReset();
  const auto groups = ReadLegacyGroups(machine.nvram().Read(kLegacyOrderName, kLegacyOrderGuid));
  EXPECT_THAT(groups.at(0).entries, ElementsAre(2, 1, 3));
}

TEST(DriverHealthPages, LeadFromTheDriverToItsControllers) {
  SetupMachine machine;
  machine.SetSwitches("sick_driver");
  machine.PowerOnIntoSetup().Open("Advanced").Open("Driver Health");
  EXPECT_EQ(machine.ValueOf("Ailing RAID Driver"), "Failed");
  const auto name = machine.PlaceOf("Ailing RAID Driver"), state = machine.PlaceOf("Failed");
  ASSERT_TRUE(name && state);
  EXPECT_TRUE(state->top < name->bottom && name->top < state->bottom);  // On the same line.
  EXPECT_GT(state->left, name->right);
  machine.Open("Ailing RAID Driver");
  EXPECT_EQ(machine.ValueOf("Mirror volume"), "Repair Required");
  EXPECT_EQ(machine.Open("Mirror volume").ValueOf("Mirror volume"), "Healthy");
  EXPECT_EQ(machine.Open("Spare disk").FormTitle(), "RAID Spare Settings");
  EXPECT_TRUE(
      machine.Press(Key::kEscape).Open("Cache battery").Shows("Proceed with System Reboot"));
}

TEST(DriveSecurityPage, ShowsTheChosenDrive) {
  SetupMachine machine;
  machine.SetSwitches("secure_drive");
  machine.PowerOnIntoSetup().Open("Main").Open("Security").Open("HDD0:VAULT SSD 500");
  EXPECT_EQ(machine.FormTitle(), "Drive Security");
  EXPECT_TRUE(machine.Shows("Yes"));
}

}  // namespace
