// Boot options: loading, naming, reordering, saving and deleting, and the boot menus.

#include "board/hardware/hardware_bus.h"
#include "platform/hardware.h"
#include "platform/protocols/board_register.h"
#include "platform/uefi/media.h"
#include "platform/uefi/pci.h"
#include "post_boot/boot/boot_menu.h"
#include "post_boot/boot/boot_option.h"
#include "post_boot/controls/choice_lists.h"
#include "post_boot/controls/order_moves.h"
#include "post_boot/flow/post_state.h"
#include "post_boot/options/boot_menu_items.h"
#include "post_boot/options/drive_identity.h"
#include "post_boot/options/option_names.h"
#include "post_boot/options/option_tables.h"
#include "post_boot/options/path_text.h"
#include "post_boot/options/platform_languages.h"
#include "post_boot/options/save_options.h"
#include "setup_core/actions/prepare_setup.h"
#include "setup_core/actions/setup_actions.h"
#include "setup_core/controls/control_options.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/hii/languages.h"
#include "setup_core/variables/variable_cache.h"
#include "support/byte_writer.h"
#include "support/text.h"
#include "tests/post_boot/post_machine.h"

namespace {

constexpr uint16_t kOff = 0xFFFF;  // The disabled marker.
constexpr uint32_t kActiveAndHidden = LOAD_OPTION_ACTIVE | LOAD_OPTION_HIDDEN;

// A machine whose only options are "Option 1", "Option 2" and so on; their loaders fail.
class Options : public testing::Test {
 protected:
  void Start(std::vector<uint32_t> attributes) {
    for (const size_t disk : {1, 2, 3}) machine.disk(disk).files.clear();
    for (size_t n = 1; n <= attributes.size(); ++n) {
      machine.AddOption(Format(u"Boot%04X", n), Format(u"Option %d", n),
                        machine.AddLoader(Format("%d", n)), attributes[n - 1]);
    }
    machine.PowerOnAndWait();
    PrepareSetupData();
  }

  static Order Choose(size_t row, uint16_t value) {
    SetVariableValue(kBootOrderVariable, row * sizeof(value), sizeof(value), &value);
    return ReadOrderView(kBootOptionKind);
  }

  PostMachine machine;
};

TEST_F(Options, TheOrderIsNormalised) {
  machine.SetOrder({3, 9, 1, 2, 3});
  machine.AddOption(u"bootffff", u"Last", machine.AddLoader("last"), LOAD_OPTION_HIDDEN);
  Start({1, 0, 1, 1});
  EXPECT_THAT(machine.StoredOrder(), ElementsAre(3, 1, 4, 2, 0xFFFF));
  EXPECT_EQ(gBootOrderDisabledMarker, 0xFFFE);
}

TEST_F(Options, VariablesThatAreNoWholeOptionsAreSkipped) {
  const Bytes malformed[] = {
      {1, 0, 0},
      ByteWriter().Le32(1).Le16(4).Le16(u'x').Take(),                       // No terminator.
      ByteWriter().Le32(1).Le16(400).Utf16z(u"x").Le32(0x0004FF7F).Take(),  // Path too long.
      ByteWriter().Le32(1).Le16(4).Utf16z(u"x").Le32(0x00000101).Take(),    // Node of no length.
  };
  for (size_t i = 0; i < std::size(malformed); ++i) {
    machine.nvram().Write(Format(u"Boot%04X", 0x10 + i), kGlobalVariableGuid, malformed[i]);
  }
  machine.AddOption(u"Boot000G", u"Not hexadecimal", DevicePath());
  machine.nvram().Write(u"Boot0001", kSetupVariableGuid, Bytes{1});
  Start({1});
  EXPECT_THAT(machine.StoredOrder(), ElementsAre(1));
  EXPECT_EQ(gBootOptions.size(), 1u);
}

TEST_F(Options, ChoosingInARowKeepsEveryOptionOnceAndTheDisabledLast) {
  Start({1, 1, 1, 0, kActiveAndHidden});
  const Bytes start = CopyVariableCacheEntry(kBootOrderVariable);
  const std::tuple<size_t, uint16_t, Order> cases[] = {
      {1, kOff, {1, 3, kOff, kOff, 5}}, {3, 2, {1, 3, 2, kOff, 5}}, {3, 4, {1, 2, 3, 4, 5}},
      {0, 3, {3, 2, 1, kOff, 5}},       {7, 1, {1, 2, 3, kOff, 5}},
  };
  for (const auto& [row, value, expected] : cases) {
    gVariableCache.Assign(kBootOrderVariable, start);
    EXPECT_EQ(Choose(row, value), expected);
  }
}

TEST_F(Options, SavingWritesTheOrderAndTheActiveBits) {
  Start({1, 1, 1, 1});
  Choose(0, 2);
  Choose(2, kOff);
  ASSERT_THAT(Choose(2, kOff), ElementsAre(2, 1, kOff, kOff));
  EXPECT_TRUE(IsBootMenuItemDisabled(2, /*in_boot_order=*/true, /*use_view=*/true));
  EXPECT_FALSE(IsBootMenuItemDisabled(2));

  SaveBootOptions();
  EXPECT_THAT(machine.StoredOrder(), ElementsAre(2, 1, 3, 4));
  EXPECT_EQ(machine.nvram().Read(u"Boot0002")[0], 1);
  EXPECT_EQ(machine.nvram().Read(u"Boot0004")[0], 0);
  EXPECT_THAT(
      machine.nvram().Read(u"SetUpdateCountVar", "81C76078-BFDE-4368-9790-570914C01A65"_guid),
      ElementsAre(1, 0, 0, 0));
}

TEST_F(Options, AnOptionWhoseAttributesCannotBeStoredKeepsItsState) {
  Start({1, 1, 1});
  Choose(1, kOff);
  ASSERT_THAT(Choose(1, kOff), ElementsAre(1, kOff, kOff));
  machine.nvram().RefuseWrites([](std::u16string_view name) { return name == u"Boot0003"; });

  SaveBootOptions();
  EXPECT_EQ(machine.nvram().Read(u"Boot0002")[0], 0);
  EXPECT_FALSE(FindBootOption(2)->is_active());
  EXPECT_EQ(machine.nvram().Read(u"Boot0003")[0], 1);
  EXPECT_TRUE(FindBootOption(3)->is_active());
}

TEST_F(Options, ADeletionTakesEffectAtTheSaveAndCanBeDiscarded) {
  Start({1, 1, 0});
  const auto remove = [&](uint16_t number) {
    machine.Call([=] { DeleteBootOption(number); });
    EXPECT_TRUE(machine.console().Shows("Boot Option Deleted Successfully"));
    machine.Press(Key::kEnter);
  };
  remove(3);
  EXPECT_THAT(ReadOrderView(kBootOptionKind), ElementsAre(1, 2));
  DiscardChanges(/*ask=*/false);
  EXPECT_THAT(ReadOrderView(kBootOptionKind), ElementsAre(1, 2, kOff));

  remove(1);
  EXPECT_TRUE(machine.nvram().Find(u"Boot0001"));
  SaveBootOptions();
  EXPECT_FALSE(machine.nvram().Find(u"Boot0001"));
  EXPECT_THAT(machine.StoredOrder(), ElementsAre(2, 3));
}

std::vector<std::string> ChoicesAfter(const std::function<void(CONTROL_RECORD&)>& build) {
  EFI_IFR_ONE_OF question{{EFI_IFR_ONE_OF_OP, sizeof(question), 0}};
  CONTROL_RECORD control{
      .hii_handle = gEngineHiiHandle, .kind = CONTROL_KIND_ONE_OF, .opcode = &question.Header};
  build(control);
  std::vector<std::string> choices;
  for (const ControlOption& choice : GetControlOptions(control).options) {
    choices.push_back(Format("%x %s", choice.value, GetOwnText(choice.string_id)));
  }
  return choices;
}

TEST_F(Options, RowsOfferWhatIsNotHiddenAndUseTheirStringsAgain) {
  Start({1, kActiveAndHidden, 0});
  EXPECT_THAT(ChoicesAfter([](auto& control) { BuildBootOptionOneOf(control, 0); }),
              ElementsAre(testing::StartsWith("1 Option 1 ("), testing::StartsWith("3 Option 3 ("),
                          "ffff Disabled"));
  EXPECT_EQ(GetBootOptionStringId(gEngineHiiHandle, 0), GetBootOptionStringId(gEngineHiiHandle, 0));
}

TEST_F(Options, DriverOptionsAreOrderedAndDeletedInTheSameWay) {
  for (const int n : {1, 2, 3}) {
    machine.AddOption(Format(u"Driver%04X", n), Format(u"Driver %d", n),
                      machine.AddLoader("extra"));
  }
  Start({1});
  const uint16_t third = 3;
  SetVariableValue(kDriverOrderVariable, 0, sizeof(third), &third);
  machine.Call([] { DeleteDriverOption(2); });
  EXPECT_TRUE(machine.console().Shows("Driver Deleted Successfully"));
  machine.Press(Key::kEnter);
  EXPECT_THAT(ChoicesAfter([](auto& control) { BuildDriverOptionOneOf(control, 0); }),
              ElementsAre("1 Driver 1", "3 Driver 3", "ffff Disabled"));

  SaveBootOptions();
  EXPECT_THAT(ReadOrder(kDriverOptionKind), ElementsAre(3, 1));
  EXPECT_FALSE(machine.nvram().Find(u"Driver0002"));
}

TEST_F(Options, TheLanguageRowOffersThePlatformsLanguages) {
  Start({});
  const auto languages_for = [&](std::string_view codes) {
    machine.nvram().Write(u"PlatformLangCodes", kGlobalVariableGuid, ElementBytes(codes));
    LoadPlatformLanguages();
    return ChoicesAfter(BuildOneOfFromTable);
  };
  EXPECT_THAT(languages_for(";de-DE;;en-US;"), ElementsAre("0 Deutsch", "1 English"));
  EXPECT_THAT(languages_for(";"), ElementsAre("0 English"));
}

TEST_F(Options, TheBootMenuBootsItsChoiceAndThenWhatElseItOffers) {
  Start({kActiveAndHidden, 1, 0, 1});
  machine.Call([] {
    BuildOneTimeBootMenu();
    ShowBootNowMenu();
    BootSelectedMenuItem();
  });
  EXPECT_TRUE(machine.console().Shows("Please select boot device:"));
  EXPECT_FALSE(machine.console().Shows("Option 3"));
  machine.Press(Key::kDown).Press(Key::kEnter);
  EXPECT_THAT(machine.started, ElementsAre("4", "2"));

  machine.started.clear();
  machine.Call([] {
    ShowBootNowMenu();
    BootSelectedMenuItem();
  });
  machine.Press(Key::kEscape);
  EXPECT_THAT(machine.started, ElementsAre("2", "4"));
}

TEST_F(Options, LeavingTheBootMenusWithoutAChoiceBootsWhatAPowerOnBoots) {
  machine.SetOrder({3, 1, 2});
  Start({1, 1, 1});
  machine.nvram().Write(u"BootNext", kGlobalVariableGuid, BytesOf(uint16_t{2}));
  machine.Call([] {
    BuildOneTimeBootMenu();
    ShowBbsPopupMenu();
    BootSelectedMenuItem();
  });
  machine.Press(Key::kEscape);
  EXPECT_EQ(gSelectedBootMenuItem, 2);
  EXPECT_THAT(machine.started, ElementsAre("2", "3", "1", "2"));
  EXPECT_FALSE(machine.nvram().Find(u"BootNext"));

  machine.started.clear();

  machine.Call([] {
    gSelectedBootMenuItem = 0;
    ShowBootNowMenu();
    BootSelectedMenuItem();
  });
  machine.Press(Key::kEscape);
  EXPECT_THAT(machine.started, ElementsAre("3", "1", "2"));
}

TEST_F(Options, ThePlainBootMenuScrolls) {
  Start(std::vector<uint32_t>(12, 1));
  machine.Call([] {
    BuildOneTimeBootMenu();
    ShowBbsPopupMenu();
  });
  EXPECT_TRUE(machine.console().Shows("▼") && !machine.console().Shows("▲"));
  machine.Press(Key::kDown, 8);
  EXPECT_THAT(machine.console().Row(10), testing::ContainsRegex("Option 2 .*▲"));
  machine.Press(Key::kEnter);
  EXPECT_EQ(gSelectedBootMenuItem, 8);
}

TEST(OptionNames, GainTheSizeOfTheWholeDisk) {
  PostMachine machine;
  machine.disk(1).partitioned = true;
  machine.PowerOnAndWait();
  const DevicePath volume = machine.VolumePath(machine.disk(1));
  const EFI_HANDLE disk =
      GetChildBlockIoHandle(LocateDevice(EFI_BLOCK_IO_PROTOCOL::kGuid, volume.get()));
  EFI_BLOCK_IO_MEDIA& media = *HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(disk)->Media;
  ASSERT_FALSE(media.LogicalPartition);
  media.LastBlock = 976'773'168 - 1;
  EXPECT_EQ(GetDevicePathSizeText(volume.get()), u" (476940MB) ");
  media.MediaPresent = false;
  EXPECT_EQ(GetDevicePathSizeText(volume.get()), std::nullopt);
}

TEST(OptionNames, OfPartitionsGainTheNameThatTheBusDriverGivesTheDisk) {
  static EFI_COMPONENT_NAME2_PROTOCOL names = {
      .GetControllerName = [](EFI_COMPONENT_NAME2_PROTOCOL*, EFI_HANDLE, EFI_HANDLE child,
                              const char* language, const char16_t** name) EFIAPI {
        *name = u"ACME 500   ";
        return child && std::string_view(language) == "en" ? EFI_SUCCESS : EFI_UNSUPPORTED;
      }};
  PostMachine machine;
  machine.disk(1).partitioned = machine.disk(2).partitioned = true;
  machine.disk(2).has_file_system = false;
  machine.PowerOnAndWait();
  DevicePath path = machine.VolumePath(machine.disk(1));
  const DevicePath partition(NodesOf(path.get()).back());
  const EFI_HANDLE disk = LocateDevice(DevicePathNode::kGuid, path.RemoveLastNode().get());
  EXPECT_EQ(BuildDiskOptionName(partition.get(), u"System"), u"System");

  EFI_HANDLE controller = nullptr, driver = nullptr;
  InstallProtocol(controller, path.RemoveLastNode().get());
  InstallProtocol(driver, &names);
  void* opened = nullptr;
  gBS->OpenProtocol(controller, &DevicePathNode::kGuid, &opened, driver, disk,
                    EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER);
  EXPECT_EQ(BuildDiskOptionName(partition.get(), u"System"), u"System (ACME 500)");

  const DevicePath unformatted = machine.VolumePath(machine.disk(2));
  EXPECT_EQ(BuildDiskOptionName(NodesOf(unformatted.get()).back(), u"Old"),
            u"Old (Drive not present)");
}

// A controller whose registers the board's model of the configuration window supplies.
struct Controller {
  uint8_t device, function;
  uint32_t id;
  uint16_t class_code = 0x0106;
};
constexpr size_t kControllerBus = 3;
Controller gController;
uint32_t gChannel;

EFI_STATUS EFIAPI GetLocation(EFI_PCI_IO_PROTOCOL*, size_t* segment, size_t* bus, size_t* device,
                              size_t* function) {
  std::tie(*segment, *bus, *device, *function) =
      std::tuple(0, kControllerBus, gController.device, gController.function);
  return EFI_SUCCESS;
}
EFI_STATUS EFIAPI WhichIde(EFI_DISK_INFO_PROTOCOL*, uint32_t* channel, uint32_t* device) {
  std::tie(*channel, *device) = std::pair(gChannel, 0);
  return EFI_SUCCESS;
}

// A disk on that controller, in a new machine.
class ControllerDisk {
 public:
  ControllerDisk(const Controller& controller, uint32_t channel) {
    std::tie(gController, gChannel) = std::pair(controller, channel);
    board::InstallHardwareBus();
    const auto registers = [](uint64_t offset) {
      return PciWindowAddress(kControllerBus, gController.device, gController.function, offset);
    };
    board::ClaimRegisters(HardwareSpace::kMemory, registers(kPciIdOffset), sizeof(uint32_t),
                          {.read = [](uint64_t, size_t) { return uint64_t{gController.id}; }});
    board::ClaimRegisters(
        HardwareSpace::kMemory, registers(kPciSubClassOffset), sizeof(uint16_t),
        {.read = [](uint64_t, size_t) { return uint64_t{gController.class_code}; }});

    path_.AppendNode(PCI_DEVICE_PATH{.Function = controller.function, .Device = controller.device});
    disk_path_ = DevicePath(path_).AppendNode(SATA_DEVICE_PATH{});
    EFI_HANDLE handle = nullptr;
    InstallProtocol(handle, path_.get());
    InstallProtocol(handle, &pci_);
    InstallProtocol(disk_, disk_path_.get());
    InstallProtocol(disk_, &info_);
  }

  EFI_HANDLE disk() const { return disk_; }
  const EFI_DEVICE_PATH_PROTOCOL* path() const { return disk_path_.get(); }

 private:
  sim::Firmware firmware_;
  EFI_PCI_IO_PROTOCOL pci_{.GetLocation = GetLocation};
  EFI_DISK_INFO_PROTOCOL info_{.WhichIde = WhichIde};
  DevicePath path_;
  DevicePath disk_path_;
  EFI_HANDLE disk_ = nullptr;
};

TEST(OptionNames, PortsFollowTheBoardsLabels) {
  struct Case {
    Controller controller;
    uint32_t channel;
    std::optional<uint8_t> port;
  };
  const Case cases[] = {
      {{0, 1, 0x43B71022}, 2, 4},
      {{0, 1, 0x43B71022}, 8, std::nullopt},
      {{0, 1, 0x29228086}, 0, std::nullopt},
      {{0x11, 0, 0}, 0, 4},
      {{0x11, 0, 0}, 1, kM2Port},
      {{0, 2, 0x79011022}, 3, kM2Port},
  };
  for (const Case& test : cases) {
    const ControllerDisk disk(test.controller, test.channel);
    EXPECT_EQ(GetBoardPort(disk.disk()), test.port);
  }
}

TEST(OptionNames, AddOnStorageControllersAreToldFromTheChipsets) {
  struct Case {
    Controller controller;
    bool add_on;
  };
  const Case cases[] = {
      {{0, 1, 0x43B71022}, false},
      {{0, 1, 0x43BD1022}, false},  // The chipset's, though without labelled ports.
      {{0, 0, 0x29228086}, true},
      {{0, 1, 0x29228086, 0x0108}, true},
      {{0, 0, 0x29228086, 0x0101}, false},  // Only AHCI and NVMe controllers count.
  };
  for (const Case& test : cases) {
    const ControllerDisk disk(test.controller, 0);
    EXPECT_EQ(ReadPciClassForPort(disk.path()), test.add_on) << std::hex << test.controller.id;
  }
}

TEST(OptionNames, PathsHaveAShortNotation) {
  DevicePath path;
  path.AppendNode(ACPI_HID_DEVICE_PATH{}).AppendNode(PCI_DEVICE_PATH{.Device = 1});
  path.AppendNode(ATAPI_DEVICE_PATH{}).AppendNode(3, 0x20, {});
  EXPECT_EQ(ToUtf8(DescribeDevicePath(path.get())),
            "PCI(1|0)\\ATA(Pri,Ma)\\DevicePath(Type 3, SubType 20)");
}

}  // namespace
