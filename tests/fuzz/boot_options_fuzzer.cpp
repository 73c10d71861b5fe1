// The load options, key options and orders that an operating system can write, read during POST.
// Each part of the input is one of kVariables.
#include "platform/variable.h"
#include "post_boot/boot/boot_paths.h"
#include "post_boot/legacy/legacy_priorities.h"
#include "post_boot/options/boot_menu_items.h"
#include "post_boot/options/hot_key_options.h"
#include "post_boot/options/option_names.h"
#include "post_boot/options/option_tables.h"
#include "post_boot/options/path_text.h"
#include "setup_core/boot/legacy_order.h"
#include "setup_core/boot/order_views.h"
#include "simulator/core/png.h"
#include "support/byte_writer.h"
#include "tests/fuzz/fuzzer.h"
#include "tests/harness/from_hex.h"
#include "tests/post_boot/post_machine.h"

namespace {

// The order is that of the parts Seed joins: FuzzOne writes part i to entry i, so an entry added
// or moved here must be added or moved there too.
constexpr struct {
  const char16_t* name;
  EFI_GUID vendor = kGlobalVariableGuid;
} kVariables[] = {{u"Boot0020"},
                  {u"Key0000"},
                  {u"BootOrder"},
                  {u"Driver0000"},
                  {u"DriverOrder"},
                  {kLegacyOrderName, kLegacyOrderGuid},
                  {kDisabledDevicesName, kDisabledDevicesGuid}};

// A machine that has been through POST once, with the variables it had stored by then. Powering on
// for each input would repeat that work.
struct Post : PostMachine {
  Post() {
    SetSwitches("legacy_bios");
    disk(1).partitioned = true;
    PowerOnAndWait();
    // Taken after POST has ended, so the copy includes what POST itself stored.
    sound = nvram().Stored();
  }

  // So that no input depends on the one before it.
  void RestoreVariables() {
    for (const auto& variable : sound) {
      nvram().Write(variable.name, variable.vendor, variable.data, variable.attributes);
    }
  }

  std::vector<sim::Nvram::Variable> sound;
};

// Built at the first call, which MakeSeeds makes, and shared by all inputs after it.
Post& TheMachine() {
  static Post machine;
  return machine;
}

// Builds a whole input around one device path, which serves as the path of a boot option and a
// driver option and as the last variable's data.
Bytes Seed(ConstByteSpan path) {
  const Bytes option =
      ByteWriter().Le32(LOAD_OPTION_ACTIVE).Le16(path.size()).Utf16z(u"OS").Append(path).Take();
  // A key option carries the checksum of the boot option it names. It is computed here over the
  // same bytes, and 0x20 is the number in Boot0020, so the two match until a mutation changes one
  // of them.
  const Bytes key =
      ByteWriter().Le32(0x40000200).Le32(sim::Crc32(option)).Le32(0x20).Le16(0).Le16('o').Take();
  Post& machine = TheMachine();
  // Puts option 0x20 in front of the machine's own order, which stays listed behind it.
  const Bytes order = ByteWriter().Le16(0x20).Append(machine.nvram().Read(u"BootOrder")).Take();
  // The option is used twice, as Boot0020 and as Driver0000, and the two zero bytes between the
  // order and the legacy order make DriverOrder name Driver0000.
  return JoinParts({option, key, order, option, FromHex("0000"),
                    machine.nvram().Read(kLegacyOrderName, kLegacyOrderGuid), CopyBytes(path)});
}

// Loads the options first, since the calls after it work on gBootOptions, and saves the order
// views last, when the names, paths and menu items have been read.
void ReadOptions() {
  LoadBootOptions();
  RenameDiskBootOptions();
  for (const BOOT_OPTION& option : gBootOptions) {
    GetBootOptionDisplayName(option);
    DescribeDevicePath(PathOf(option));
    ExpandHardDriveDevicePath(PathOf(option));
    FindDefaultLoader(PathOf(option));
    // Without devices, size() - 1 would wrap round to a huge index.
    if (!option.devices.empty()) SetLegacyOrderFromMenu(option, option.devices.size() - 1);
  }
  for (size_t item = 0; item < CountBootMenuItems(); ++item) {
    for (const bool in_boot_order : {false, true}) {
      GetBootMenuItemName(item, in_boot_order);
      IsBootMenuItemDisabled(item, in_boot_order, true);
    }
  }
  FindHotKeyBootOption({});
  UpdateLegacyOrderBeforeBoot(ReadOrder(kBootOptionKind));
  for (const auto view : {kBootOrderVariable, kLegacyOrderVariable, kDriverOrderVariable}) {
    SaveOrderView(view);
  }
}

}  // namespace

std::vector<Bytes> MakeSeeds() {
  Post& machine = TheMachine();
  const DevicePath volume = machine.VolumePath(machine.disk(1));
  // Keeps just the last node of the volume's path, so the seed has a short path that starts at the
  // partition and leaves out the disk before it.
  DevicePath partition(NodesOf(volume.get()).back());
  const Bytes any_usb_drive = FromHex("030F 0B00 FFFF FFFF 08 FF FF  7FFF 0400");
  const Bytes usb_serial_number = FromHex("0310 0E00 0000 0100 0200 4100 4200  7FFF 0400");
  std::vector<Bytes> seeds = {Seed(machine.AddLoader("loader").bytes()),
                              Seed(partition.AppendFile(u"\\os.efi").bytes()), Seed(any_usb_drive),
                              Seed(usb_serial_number)};
  // The machine's own options give one more seed each, with the device paths that its drives
  // really have.
  for (const BOOT_OPTION& option : gBootOptions) seeds.push_back(Seed(option.device_path));
  return seeds;
}

void FuzzOne(ConstByteSpan input) {
  Post& machine = TheMachine();
  machine.RestoreVariables();
  const std::vector<Bytes> parts = SplitParts(input, std::size(kVariables));
  // SplitParts fills up to seven parts, so parts[i] exists even for an empty input. Parts beyond
  // the seventh are ignored.
  for (size_t i = 0; i < std::size(kVariables); ++i) {
    machine.nvram().Write(kVariables[i].name, kVariables[i].vendor, parts[i]);
  }
  Require(machine.Call(ReadOptions).call_returned(), "reading the options comes to an end");
  // Option 1 is not among the variables written here, so it must still be found, even when the
  // input's BootOrder leaves it out.
  Require(FindBootOption(1) != nullptr, "the other options stay");
}
