// The load options, key options and orders that an operating system can write, read during POST.
// Each part of the input is one of kVariables.
#include "platform/variable.h"
#include "post_boot/options/boot_menu_items.h"
#include "post_boot/options/hot_key_options.h"
#include "post_boot/options/option_names.h"
#include "post_boot/options/option_tables.h"
#include "post_boot/options/path_text.h"
#include "simulator/core/png.h"
#include "support/byte_writer.h"
#include "tests/fuzz/fuzzer.h"
#include "tests/harness/from_hex.h"
#include "tests/post_boot/post_machine.h"

namespace {

constexpr const char16_t* kVariables[] = {u"Boot0020", u"Key0000", u"BootOrder", u"Driver0000",
                                          u"DriverOrder"};

struct Post : PostMachine {
  Post() {
    SetSwitches("legacy_bios");
    AddDrive({.model = "Partitioned", .partitioned = true});
    PowerOnAndWait();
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

Post& TheMachine() {
  static Post machine;
  return machine;
}

Bytes Seed(ConstByteSpan path) {
  const Bytes option =
      ByteWriter().Le32(LOAD_OPTION_ACTIVE).Le16(path.size()).Utf16z(u"OS").Append(path).Take();
  const Bytes key =
      ByteWriter().Le32(0x40000200).Le32(sim::Crc32(option)).Le32(0x20).Le16(0).Le16('o').Take();
  return JoinParts({option, key, FromHex("2000 0100 0200"), option, FromHex("0000")});
}

void ReadOptions() {
  LoadBootOptions();
  RenameDiskBootOptions();
  for (const BOOT_OPTION& option : gBootOptions) {
    GetBootOptionDisplayName(option);
    DescribeDevicePath(PathOf(option));
  }
  for (size_t item = 0; item < CountBootMenuItems(); ++item) {
    for (const bool in_boot_order : {false, true}) {
      GetBootMenuItemName(item, in_boot_order);
      IsBootMenuItemDisabled(item, in_boot_order, true);
    }
  }
  FindHotKeyBootOption({});
}

}  // namespace

std::vector<Bytes> MakeSeeds() {
  Post& machine = TheMachine();
  const std::string end = "7FFF0400";
  const std::string partition = "04012A00 01000000" + std::string(64, '1') + "0202";
  std::vector<Bytes> seeds = {Seed(machine.AddLoader("loader").bytes()),
                              Seed(FromHex(partition + "0404 0800 5C00 0000" + end)),
                              Seed(FromHex("0501 0A00 0200 0000 4100" + end))};
  for (const BOOT_OPTION& option : gBootOptions) seeds.push_back(Seed(option.device_path));
  return seeds;
}

void FuzzOne(ConstByteSpan input) {
  Post& machine = TheMachine();
  machine.RestoreVariables();
  const std::vector<Bytes> parts = SplitParts(input, std::size(kVariables));
  for (size_t i = 0; i < std::size(kVariables); ++i) {
    machine.nvram().Write(kVariables[i], kGlobalVariableGuid, parts[i]);
  }
  Require(machine.Call(ReadOptions).call_returned(), "reading the options comes to an end");
  Require(FindBootOption(1) != nullptr, "the other options stay");
}
