/*
 * Checks the easy mode page and the code behind it: system readouts, drive list, boot order,
 * tuning and memory profiles, fan curves and memory timings. The fixture powers a simulated
 * machine on into that page; tests then click, drag and press keys, or call the formatting and fan
 * functions directly, and look at the screen, the stored variables or the register writes. The
 * drive list test builds its own simulated hardware instead, as it needs controllers at chosen PCI
 * locations. A save ends in a reset, so a test that goes on must power on again.
 */
#include <gmock/gmock.h>

#include <cstring>

#include "board/hardware/hardware_bus.h"
#include "front_end/easy_mode/easy_mode_page.h"
#include "front_end/fans/fan_chart.h"
#include "front_end/fans/fan_records.h"
#include "front_end/system_info/dram_readout.h"
#include "front_end/system_info/drive_list.h"
#include "front_end/system_info/system_info.h"
#include "platform/debug_port.h"
#include "platform/protocol.h"
#include "platform/protocols/board_register.h"
#include "platform/protocols/chipset_description.h"
#include "platform/protocols/hardware_monitor.h"
#include "platform/protocols/processor_name.h"
#include "platform/protocols/system_information.h"
#include "platform/uefi/media.h"
#include "platform/uefi/pci.h"
#include "platform/variables/overclocking.h"
#include "platform/variables/setup.h"
#include "simulator/devices/pci_path.h"
#include "support/byte_reader.h"
#include "support/text.h"
#include "tests/harness/setup_machine.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;

// The older memory controller's registers, where the readout finds them.
constexpr uint64_t kDctRegisters = kPciConfigurationWindow + 0xC2000;
constexpr uint64_t kDctChipSelect0 = kDctRegisters + 0x40;
constexpr uint64_t kDctChipSelect2 = kDctRegisters + 0x48;
constexpr uint64_t kDctLatencies = kDctRegisters + 0x200;
constexpr uint64_t kDctConfiguration = kDctRegisters + 0x094;
constexpr uint32_t kDctTwoClockCommandRate = 1 << 20;

class EasyMode : public ::testing::Test {
 protected:
  // F7 switches from the forms to easy mode. A test that powers on again has to press it again.
  EasyMode() { machine.PowerOnIntoSetup().Press(Key::kF7); }

  template <typename Record>
  Record Stored(const char16_t* name, const EFI_GUID& vendor = kSetupVariableGuid) {
    return ByteReader(machine.nvram().Read(name, vendor)).Read<Record>();
  }

  // F10 and Ok save and reset, so the machine has to be powered on before it is used again. A
  // failed ASSERT here leaves this helper, not the calling test.
  void Save() { ASSERT_TRUE(machine.Press(Key::kF10).Click("Ok").AwaitReset()); }

  void DragBootRow(int from, int to) {
    // Rows are 64 pixels apart. A drag from 1 to 0 starts at y 464 and ends at 380, 20 pixels
    // higher than the point where row 0 would be picked up; the second afterwards gives the page
    // time to settle.
    machine.Drag(860, 400 + 64 * from, 860, 380 + 64 * to).RunFor(1s);
  }

  // The fan controller's writes since the last call, as "0:60=80 ".
  std::string FanWrites() {
    // The log is put together anew from the first write at each call, so log_position keeps its
    // meaning as long as writes are added at the end.
    std::string log;
    for (const sim::HardwareWrite& write : machine.writes) {
      if (write.address == kDebugPort) log += static_cast<char>(write.value);
    }
    constexpr std::string_view kPrefix = "fan controller: ";
    std::string writes;
    for (size_t at; (at = log.find(kPrefix, log_position)) != std::string::npos;) {
      // Stepping past the prefix makes the next search, in this loop or in a later call, start
      // after this entry. An entry such as 0:60=80 is seven characters long.
      log_position = at + kPrefix.size();
      writes += log.substr(log_position, 7) + ' ';
    }
    return writes;
  }

  SetupMachine machine;
  size_t log_position = 0;
};

TEST_F(EasyMode, SumsUpTheMachine) {
  // On the chipset's ports 0 to 2, which are labelled 1, 2 and 5. The size is cut, not rounded.
  machine.disk(1).capacity = 64 << 20;
  machine.disk(2).capacity = 500'107'862'016;
  machine.disk(3).capacity = 1'000'204'886'016;
  machine.PowerOnIntoSetup().Press(Key::kF7).Wait(2s).Screenshot("easy_mode");
  // Disk 1 holds 67,108,864 bytes, which is 0.067 GB and appears as 0.0; rounded it would be 0.1.
  EXPECT_THAT(machine.Texts(),
              IsSupersetOf({"HALOX K720M-R    BIOS Ver. 4014", "Speed: 3600 MHz",
                            "Memory: 16384 MB (DDR4 2666MHz)", "DIMM_A1: N/A",
                            "DIMM_A2: TAVO 8192MB 2666MHz", "SATA6G_1: Disk 1 (0.0GB)",
                            "SATA6G_2: Disk 2 (500.1GB)", "SATA6G_3: N/A", "SATA6G_4: N/A",
                            "SATA6G_5: Disk 3 (1000.2GB)", "M.2: N/A"}));
  EXPECT_THAT(machine.Texts(), Contains(HasSubstr(" RPM")).Times(2));
}

TEST_F(EasyMode, ADisabledSataControllerHasNoDriveList) {
  Bytes setup = machine.nvram().Read(kSetupVariableName, kSetupVariableGuid);
  // The variable must reach as far as the byte that is changed, or the assignment below would go
  // past its end.
  ASSERT_GT(setup.size(), offsetof(SETUP_VARIABLE, sata_disabled));
  setup[offsetof(SETUP_VARIABLE, sata_disabled)] = 1;
  machine.nvram().Write(kSetupVariableName, kSetupVariableGuid, setup);
  machine.PowerOnIntoSetup().Press(Key::kF7);
  EXPECT_TRUE(machine.Shows("SATA Information"));
  EXPECT_FALSE(machine.Shows("M.2: N/A"));
  EXPECT_TRUE(machine.Shows("DIMM_A1: N/A"));
}

// A drive on a controller that the test places in the configuration window, in a new machine whose
// processor has its own SATA controller behind the bridge at 00:08.1.
class DriveBehind {
 public:
  static constexpr uint8_t kOwnBus = 3;
  static constexpr uint8_t kChipsetBus = 4;

  struct Controller {
    uint8_t bus, device, function;
    uint32_t id;
  };

  DriveBehind() {
    board::InstallHardwareBus();
    board::ClaimCpuidLeaf(kExtendedSignatureLeaf,
                          {.eax = 0x00800F11, .ebx = kAm4Package << kPackageTypeShift});
    board::ClaimRegisters(HardwareSpace::kMemory, PciWindowAddress(8, 1, kPciSecondaryBusOffset), 1,
                          {.read = [](uint64_t, size_t) { return uint64_t{kOwnBus}; }});
    InstallProtocol(&description_);
  }

  // Another drive, on `channel` of `controller`, which the bridge at `bridge` leads to.
  void Add(uint8_t bridge_device, uint8_t bridge_function, const Controller& controller,
           uint32_t channel) {
    // The protocols installed below point into the Disk, so it lives on the heap, where a growing
    // vector does not move it.
    Disk& disk = *disks_.emplace_back(std::make_unique<Disk>());
    disk.controller = controller;
    disk.channel = channel;
    const auto registers = [&](uint64_t offset) {
      return PciWindowAddress(controller.bus, controller.device, controller.function, offset);
    };
    // The handler keeps its own copy of the id, as it can run after the reference to controller
    // has gone.
    board::ClaimRegisters(
        HardwareSpace::kMemory, registers(kPciIdOffset), sizeof(uint32_t),
        {.read = [id = controller.id](uint64_t, size_t) { return uint64_t{id}; }});
    board::ClaimRegisters(HardwareSpace::kMemory, registers(kPciSubClassOffset), sizeof(uint16_t),
                          {.read = [](uint64_t, size_t) { return uint64_t{kAhciClass}; }});
    const DevicePath path = sim::PciPath(bridge_device, bridge_function)
                                .AppendNode(PCI_DEVICE_PATH{.Function = controller.function,
                                                            .Device = controller.device});
    disk.controller_path = path;
    disk.path = DevicePath(path).AppendNode(SATA_DEVICE_PATH{.HBAPortNumber = 0});
    // The controller and the drive get separate handles. The drive's path begins with the
    // controller's, so a path lookup can lead from the one to the other.
    EFI_HANDLE pci = nullptr;
    InstallProtocol(pci, disk.controller_path.get());
    InstallProtocol(pci, &disk.pci);
    EFI_HANDLE handle = nullptr;
    InstallProtocol(handle, disk.path.get());
    InstallProtocol(handle, &disk.info);
  }

 private:
  static constexpr uint16_t kAhciClass = 0x0106;

  struct Disk {
    EFI_PCI_IO_PROTOCOL pci{.GetLocation = GetLocation};
    EFI_DISK_INFO_PROTOCOL info{.Identify = Identify, .WhichIde = WhichIde};
    Controller controller;
    uint32_t channel;
    DevicePath controller_path;
    DevicePath path;
  };

  // The protocol functions are handed the protocol's address, so the drive is found by comparing
  // it with the member's address in the Disks. The pointer must be one that Add installed.
  template <auto member>
  static Disk& Of(const void* protocol) {
    const auto found = std::ranges::find_if(
        instance->disks_, [&](const auto& disk) { return &(*disk.*member) == protocol; });
    return **found;
  }

  static EFI_STATUS EFIAPI GetLocation(EFI_PCI_IO_PROTOCOL* pci, size_t* segment, size_t* bus,
                                       size_t* device, size_t* function) {
    const Controller& controller = Of<&Disk::pci>(pci).controller;
    std::tie(*segment, *bus, *device, *function) =
        std::tuple(0, controller.bus, controller.device, controller.function);
    return EFI_SUCCESS;
  }
  static EFI_STATUS EFIAPI WhichIde(EFI_DISK_INFO_PROTOCOL* info, uint32_t* channel,
                                    uint32_t* device) {
    std::tie(*channel, *device) = std::pair(Of<&Disk::info>(info).channel, 0);
    return EFI_SUCCESS;
  }
  // A drive named "DRIVE" of 1,000,000,000 bytes in 28-bit sectors.
  static EFI_STATUS EFIAPI Identify(EFI_DISK_INFO_PROTOCOL*, void* data, uint32_t* size) {
    uint16_t words[256] = {};
    // Identify data holds text two characters to a word with the first in the high byte, and the
    // model name starts at word 27.
    words[27] = 'D' << 8 | 'R';
    words[28] = 'I' << 8 | 'V';
    words[29] = 'E' << 8 | ' ';
    constexpr uint32_t kSectors = 1'000'000'000 / 512;
    // 1,953,125 sectors are 0x1DCD65: word 60 gets 0xCD65 and word 61 gets 0x1D.
    words[60] = kSectors & 0xFFFF;
    words[61] = kSectors >> 16;
    std::memcpy(data, words, std::min<size_t>(*size, sizeof(words)));
    return EFI_SUCCESS;
  }

  // The protocol functions are static and find the drives through this, so one DriveBehind can be
  // in use at a time.
  inline static DriveBehind* instance = nullptr;
  sim::Firmware firmware_;
  CHIPSET_RECORD chipset_ = {.SataBusIndex = 0, .Buses = {kChipsetBus}, .SataId = 0x43B11022};
  CHIPSET_DESCRIPTION_PROTOCOL description_ = {.Record = &chipset_};
  std::vector<std::unique_ptr<Disk>> disks_;
  // The initializer is there for its side effect: it sets instance before the constructor's body
  // runs.
  [[maybe_unused]] bool registered_ = (instance = this, true);
};

// Drops colour codes from an escape character up to the next m: \x1B[;37;mN/A becomes N/A. A code
// without an m ends the text.
std::string WithoutColours(std::u16string_view text) {
  std::u16string plain;
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] == u'\x1B') {
      at = text.find(u'm', at);
      if (at == std::u16string_view::npos) break;
    } else {
      plain += text[at];
    }
  }
  return ToUtf8(plain);
}

TEST(DriveList, PlacesTheProcessorsDrivesAndLeavesOutAddOnCards) {
  DriveBehind machine;
  // The processor's controller behind its bridge: port 0 is labelled 5.
  machine.Add(8, 1, {DriveBehind::kOwnBus, 0, 2, 0x79011022}, 0);
  // An add-on card in a slot of the chipset, and the chipset's own controller beside it.
  machine.Add(1, 3, {DriveBehind::kChipsetBus, 0, 0, 0x29228086}, 0);
  // Both controllers sit on the same bus behind the same bridge, so the location up to there
  // cannot tell them apart. This one is listed, with channel 1 as SATA6G_2, while the card's drive
  // on channel 0 leaves SATA6G_1 empty.
  machine.Add(1, 3, {DriveBehind::kChipsetBus, 0, 1, 0x43B71022}, 1);
  BuildDriveList();
  std::vector<std::string> lines;
  for (size_t line = 0; line < kDriveLineCount; ++line) {
    lines.push_back(WithoutColours(GetDriveListEntry(line)));
  }
  EXPECT_THAT(lines,
              ElementsAre("SATA6G_1: N/A", "SATA6G_2: DRIVE (1.0GB)", "SATA6G_3: N/A",
                          "SATA6G_4: N/A", "SATA6G_5: DRIVE (1.0GB)", "SATA6G_6: N/A", "M.2: N/A"));
}

TEST_F(EasyMode, TheBootListTakesTheWholeColumnAndGivesItBack) {
  const auto heading = machine.PlaceOf("Boot Priority");
  machine.Click("Switch all");
  EXPECT_FALSE(machine.Shows("LUMO System Tuning"));
  EXPECT_LT(machine.PlaceOf("Boot Priority")->top, heading->top);
  machine.Click("Switch all");
  EXPECT_TRUE(machine.Shows("LUMO System Tuning"));
  EXPECT_EQ(machine.PlaceOf("Boot Priority")->top, heading->top);
}

TEST_F(EasyMode, TheWholeBootMenuRowOpensTheBootMenu) {
  machine.Screenshot("easy_boot_menu_row");
  const auto text = machine.PlaceOf("Boot Menu(F8)");
  ASSERT_TRUE(text);
  machine.ClickAt(1005, text->top + 2);
  EXPECT_TRUE(machine.Shows("Cancel"));
}

TEST_F(EasyMode, StepsThroughAllButTheCustomProfile) {
  std::string shown = "Normal";
  // Three clicks lead back to Normal, so Customized is no stop on the way.
  for (const char* next : {"TAVO Optimal", "Power Saving", "Normal"}) {
    machine.Click(shown);
    EXPECT_TRUE(machine.Shows(next)) << "after " << shown;
    shown = next;
  }
  constexpr PixelPoint kPreviousButton = {774, 280};
  for (const char* previous : {"Power Saving", "TAVO Optimal"}) {
    machine.ClickAt(kPreviousButton.x, kPreviousButton.y);
    EXPECT_TRUE(machine.Shows(previous));
  }
}

TEST_F(EasyMode, MarksReadingsOutsideTheirRange) {
  // Static, as the handlers are plain function pointers and cannot capture.
  static int32_t reading;
  *LocateProtocol<HARDWARE_MONITOR_PROTOCOL>() = {[](SensorId) EFIAPI { return reading; },
                                                  [](SensorId) EFIAPI { return reading; },
                                                  [](SensorId) EFIAPI { return reading; }};
  using enum SystemInfoItem;
  // Temperatures come in tenths of a degree and are cut, voltages in millivolts, ratios in
  // thousandths without trailing zeros. Several pairs straddle a limit: 84.9 degrees is plain and
  // 85.0 marked, 201 RPM is plain and 200 marked. A fan at 0 reads N/A in another colour.
  const std::tuple<SystemInfoItem, int32_t, const char*> cases[] = {
      {kCpuTemperature, 849, "84°C"},  {kCpuTemperature, 850, "\x1B[;42;m85°C"},
      {kRail3V3, 2970, "2.970 V"},     {kRail3V3, 3631, "\x1B[;42;m3.631 V"},
      {kCpuFan, 201, "201 RPM"},       {kCpuFan, 200, "\x1B[;42;m200 RPM"},
      {kCpuFan, 0, "\x1B[;37;mN/A"},   {kCpuRatio, 36000, "36x"},
      {kCpuRatio, 36050, "36.05x"},    {kCpuRatio, 36125, "36.125x"},
      {kCpuRatio, 36200, "36.2x"},     {kCpuRatio, 36250, "36.25x"},
      {kCoreVoltage, 1630, "1.630 V"}, {kCoreVoltage, 1631, "\x1B[;42;m1.631 V"},
  };
  for (const auto& [item, value, text] : cases) {
    // The ratio comes from the system information and the other values from the sensors, so both
    // sources are set.
    LocateProtocol<SYSTEM_INFORMATION_PROTOCOL>()->CpuRatioThousandths = reading = value;
    EXPECT_EQ(ToUtf8(FormatSystemInfoItem(item)->text), text);
  }

  // The lowest limit stands for none.
  CachedFanSettings()->cpu.speed_low_limit = 0;
  reading = 100;
  EXPECT_EQ(ToUtf8(FormatSystemInfoItem(kCpuFan)->text), "100 RPM");
}

TEST_F(EasyMode, BreaksALongProcessorNameAtItsLastBlankThatFits) {
  static const PROCESSOR_RECORD record = {
      .Reserved = {}, .Brand = "Reference Processor Of A Lot Of Cores 4.00 GHz"};
  LocateProtocol<PROCESSOR_NAME_PROTOCOL>()->GetRecord = [](PROCESSOR_NAME_PROTOCOL*, size_t,
                                                            const PROCESSOR_RECORD** out) EFIAPI {
    *out = &record;
    return EFI_SUCCESS;
  };
  // 37 characters fit on the first line, and with 4.00 it would be 42.
  EXPECT_EQ(ToUtf8(FormatSystemInfoItem(SystemInfoItem::kCpuName)->text),
            "Reference Processor Of A Lot Of Cores\n4.00 GHz");
}

TEST_F(EasyMode, SavesATuningProfileOnlyWhenOneWasChosen) {
  Save();
  // Without a choice the mode is stored as 1; one step on from Normal stores 2 and also sets
  // performance_boost.
  EXPECT_EQ(static_cast<int>(Stored<SETUP_VARIABLE>(kSetupVariableName).tuning_mode), 1);

  machine.PowerOnIntoSetup().Press(Key::kF7).Click("Normal");
  EXPECT_TRUE(machine.Shows("TAVO Optimal"));
  Save();
  EXPECT_EQ(static_cast<int>(Stored<SETUP_VARIABLE>(kSetupVariableName).tuning_mode), 2);
  EXPECT_EQ(Stored<OC_SETTINGS_VARIABLE>(kOcSettingsName, kOcSettingsGuid).performance_boost, 1);

  // A tuning option changed in the forms makes the page show Customized, and F5 with Ok brings
  // Normal back.
  machine.PowerOnIntoSetup().Open("Tuning").Choose("Power Saving Mode", "Enabled").Press(Key::kF7);
  EXPECT_TRUE(machine.Shows("Customized"));
  machine.Press(Key::kF5).Click("Ok");
  EXPECT_TRUE(machine.Shows("Normal"));
}

TEST_F(EasyMode, ADiscardedTuningProfileLeavesTheSavedOne) {
  // F7 leaves for the forms with the choice pending, F2 and Ok discard it there, and the last F7
  // returns.
  machine.Click("Normal").Press(Key::kF7).Press(Key::kF2).Click("Ok").Press(Key::kF7);
  EXPECT_TRUE(machine.Shows("Normal"));
}

TEST_F(EasyMode, BootsTheRowThatWasDraggedToTheTop) {
  DragBootRow(1, 0);
  // Esc neither leaves the page nor drops the drag.
  machine.Press(Key::kEscape).Wait(1s);
  EXPECT_EQ(machine.ShownPage(), "easy mode");
  Save();
  EXPECT_EQ(machine.PowerOn().AwaitBoot(), "Disk 2");
}

TEST_F(EasyMode, ALaterOrderFromTheFormsWinsOverAnEarlierDrag) {
  DragBootRow(1, 0);
  machine.Press(Key::kF7).Open("Boot");
  // Leaving the page has handed the dragged order to the forms, where the next choice builds on
  // it.
  EXPECT_THAT(machine.ValueOf("Boot Option #1"), HasSubstr("Disk 2"));
  machine.Choose("Boot Option #1", machine.ValueOf("Boot Option #3")).Press(Key::kF7);
  Save();
  EXPECT_EQ(machine.PowerOn().AwaitBoot(), "Disk 3");
}

TEST_F(EasyMode, TheMemoryProfileIsTheOneOfTheTuningPage) {
  machine.ClickAt(60, 404);
  machine.Click("Profile#2").Press(Key::kF7).Open("Tuning");
  EXPECT_EQ(machine.ValueOf("K.R.V.T. Profile"), "Profile #2");
}

TEST_F(EasyMode, ProgramsAFanProfileAtOnce) {
  machine.Press(Key::kF6).Screenshot("fan_page");
  EXPECT_FALSE(machine.Shows("PWM"));
  machine.Click("Full Speed");
  EXPECT_EQ(FanWrites(), "0:60=80 0:63=FF 2:11=00 2:15=00 2:19=00 ");
  machine.Press(Key::kEscape).Wait(1s);
  EXPECT_TRUE(machine.Shows("2600 RPM"));
  Save();
  EXPECT_EQ(Stored<FAN_SETTINGS_VARIABLE>(kFanSettingsName).cpu.control_mode,
            FanControlMode::kFullSpeed);

  // The chip keeps its programming across the reset.
  machine.PowerOnIntoSetup().Press(Key::kF7).Wait(2s);
  EXPECT_TRUE(machine.Shows("2600 RPM"));
}

TEST_F(EasyMode, TheChassisFanCanBeSwitchedOffOnlyOnAManualPwmCurve) {
  machine.Press(Key::kF6).Click("CHA1 FAN").Click("Manual").ClickAt(774, 594);
  machine.Screenshot("fan_page_manual");
  // Drops the writes made so far, so that Apply's own are left.
  FanWrites();
  machine.Click("Apply");
  EXPECT_THAT(FanWrites(), ::testing::EndsWith("0:68=28 "));

  // Undo takes back a change of the box as well: the next click is a change again.
  machine.ClickAt(774, 594);
  // If Undo left the box cleared, this second click would tick it again and Apply would end with
  // 0:68=28.
  machine.Click("Undo").ClickAt(774, 594);
  machine.Click("Apply");
  EXPECT_THAT(FanWrites(), ::testing::Not(::testing::EndsWith("0:68=28 ")));
  machine.Click("DC");
  EXPECT_FALSE(machine.Shows("Fan off"));
  EXPECT_THAT(FanWrites(), ::testing::EndsWith("0:68=80 "));
}

TEST_F(EasyMode, APointDraggedBackIsNoChangeToApply) {
  machine.Press(Key::kF6).Click("Manual");
  FanWrites();
  // The processor fan's lower point, from 40 degrees to 30 and back.
  machine.Drag(533, 352, 483, 352).Drag(483, 352, 533, 352);
  machine.Wait(1s).Click("Apply");
  // Two moves that cancel out must leave nothing to apply, so it is the values that count and not
  // whether a point was touched.
  EXPECT_EQ(FanWrites(), "");

  // 50 pixels are 10 degrees, so the point ends at 30, which is 0x1E in the register.
  machine.Drag(533, 352, 483, 352);
  machine.Wait(1s).Click("Apply");
  EXPECT_THAT(FanWrites(), HasSubstr("0:61=1E "));
}

TEST_F(EasyMode, SurvivesNonsenseInTheFanVariables) {
  for (const char16_t* name : {kFanSettingsName, kFanConfigName}) {
    Bytes bytes = machine.nvram().Read(name, kSetupVariableGuid);
    ASSERT_FALSE(bytes.empty());
    // Fills modes, profiles, temperatures and duties alike with ones; the clicks below then go
    // through both fans' curves with these values loaded.
    std::fill(bytes.begin(), bytes.end(), 0xFF);
    machine.nvram().Write(name, kSetupVariableGuid, bytes);
  }
  machine.PowerOnIntoSetup().Press(Key::kF7).Wait(2s).Press(Key::kF6);
  machine.Click("Manual").Click("CHA1 FAN").Click("Turbo").Click("Manual").Click("DC");
  machine.Press(Key::kEscape).Wait(2s);
  EXPECT_EQ(machine.ShownPage(), "easy mode");
}

TEST_F(EasyMode, StoresAndProgramsAManualCurve) {
  SelectFanControlMode(kCpuFanId, FanDrive::kDc);
  // The first and last points are the ends of the curve; the three between them are stored as
  // lower, middle and upper. Duties go up to 255 here and are stored in percent: 100 becomes 39,
  // 150 becomes 59 and 255 becomes 100.
  ApplyFanProfile(kCpuFanId, FanProfile::kManual, {{0, 30, 45, 60, 75}, {51, 100, 150, 255, 255}},
                  FanDrive::kDc, false);
  const FAN_SETTINGS& cpu = CachedFanSettings()->cpu;
  EXPECT_THAT(
      (std::array{cpu.lower_temperature.dc, cpu.middle_temperature.dc, cpu.upper_temperature,
                  cpu.lower_duty.dc, cpu.middle_duty.dc, cpu.upper_duty}),
      ElementsAre(30, 45, 60, 39, 59, 100));
  // The temperatures appear in hexadecimal: 0:61=1E is 30, 2:10=2D is 45 and 0:62=3C is 60. The
  // lower duty goes out on its scale to 255, as 0:63=64, which is 100. The order of the writes is
  // checked as well.
  EXPECT_EQ(FanWrites(),
            "2:11=00 0:61=1E 0:62=3C 0:63=64 0:64=1A 2:10=2D 2:13=00 2:11=9E 2:15=00 2:19=00 "
            "0:15=80 0:0A=80 0:0A=00 0:60=80 ");

  // A rise of 32 for each degree does not fit the register, and must not wrap to a flat line.
  ApplyFanProfile(kCpuFanId, FanProfile::kManual, {{0, 30, 35, 35, 75}, {51, 95, 255, 255, 255}},
                  FanDrive::kDc, false);
  // From 95 to 255 in the 5 degrees between 30 and 35 is 160 / 5 = 32 a degree; the register gets
  // 7F instead.
  EXPECT_THAT(FanWrites(), HasSubstr("0:64=7F"));

  const FanCurve pixels = FanCurveToPixels({{50}, {128}}, {495, 246});
  // Half of 495 is 247.5, rounded to 248. The height has fewer pixels than there are duties, so
  // not every duty can survive the way back, but 128 does.
  EXPECT_EQ(std::pair(pixels.x[0], pixels.y[0]), std::pair(248, 123));
  EXPECT_EQ(PixelsToFanCurve(pixels, {495, 246}).y[0], 128);
}

TEST_F(EasyMode, StoresAManualCurveWithinWhatTheFanCanDo) {
  // The processor's fan runs by PWM here, whose least duty is 153 until it is calibrated.
  SelectFanControlMode(kCpuFanId, FanDrive::kPwm);
  // The lower duty of 100 is raised to 153, stored as 153 / 255 = 60 percent, and the upper
  // temperature of 80 is brought down to the last point's 75.
  ApplyFanProfile(kCpuFanId, FanProfile::kManual, {{0, 30, 45, 80, 75}, {51, 100, 150, 255, 255}},
                  FanDrive::kPwm, false);
  const FAN_SETTINGS& cpu = CachedFanSettings()->cpu;
  EXPECT_EQ(cpu.control_mode, FanControlMode::kPwm);
  EXPECT_EQ(cpu.profile, FanProfileSetting::kManual);
  EXPECT_EQ(cpu.upper_temperature, 75);
  EXPECT_EQ(cpu.lower_duty.pwm, 60);
  EXPECT_EQ(cpu.lower_temperature.pwm, 30);
}

TEST_F(EasyMode, OnlyTheChassisFansPwmRecordKeepsItsFanOffChoice) {
  FAN_SETTINGS& chassis = CachedFanSettings()->chassis;
  chassis.control_mode = FanControlMode::kPwm;
  chassis.fan_off = 1;
  LoadFanRecords();
  EXPECT_EQ(gActiveFanRecords[1].fan_off, 1);
  // Going over to the DC record must not carry the PWM record's 1 along.
  SelectFanControlMode(kChassisFanId, FanDrive::kDc);
  EXPECT_EQ(gActiveFanRecords[1].fan_off, 0);
  EXPECT_EQ(gActiveFanRecords[1].control_mode, FanDrive::kDc);

  // Ids just outside the two fans have to be ignored; the copy shows whether anything was written.
  const auto records = gActiveFanRecords;
  SelectFanControlMode(kCpuFanId - 1, FanDrive::kPwm);
  SelectFanControlMode(kChassisFanId + 1, FanDrive::kPwm);
  EXPECT_EQ(std::memcmp(&records, &gActiveFanRecords, sizeof(records)), 0);
}

TEST_F(EasyMode, ReadsTheMemoryTimingsOfEitherKindOfController) {
  constexpr uint16_t kCasLatency = 1977;
  constexpr uint16_t kTermination = 2025;
  constexpr uint16_t kMemoryVoltage = 1909;
  EXPECT_EQ(IsDramTimingItem(kCasLatency), kReadoutChannelB);
  EXPECT_EQ(FormatDramTimingItem(kCasLatency, kReadoutChannelB), u"   19");
  EXPECT_EQ(FormatDramTimingItem(kMemoryVoltage, kReadoutVoltage), u"1.200V");

  LocateProtocol<BOARD_REGISTER_PROTOCOL>()->Read8 = [](uint16_t) EFIAPI { return uint8_t{1}; };
  machine.registers[{HardwareSpace::kMemory, kDctChipSelect0}] = 1;
  machine.registers[{HardwareSpace::kMemory, kDctLatencies}] = 0xE9;
  EXPECT_EQ(IsDramTimingItem(kTermination), kReadoutChannelB);
  EXPECT_EQ(FormatDramTimingItem(kCasLatency, kReadoutChannelA), u"    9");
  EXPECT_EQ(FormatDramTimingItem(kTermination, kReadoutChannelA), u"");  // It never answers.
}

TEST_F(EasyMode, ReadsTheOlderControllerOnlyOnItsOwnPlatform) {
  constexpr uint16_t kCasLatency = 1977;
  constexpr uint16_t kCommandRate = 2023;
  constexpr uint16_t kMemoryVoltage = 1909;
  static uint8_t kind;
  LocateProtocol<BOARD_REGISTER_PROTOCOL>()->Read8 = [](uint16_t) EFIAPI { return kind; };
  kind = 1;
  // The test above sets chip select 0 and this one chip select 2; either is enough for channel A
  // to be read.
  machine.registers[{HardwareSpace::kMemory, kDctChipSelect2}] = 1;
  machine.registers[{HardwareSpace::kMemory, kDctLatencies}] = 9;
  machine.registers[{HardwareSpace::kMemory, kDctConfiguration}] = kDctTwoClockCommandRate;
  EXPECT_EQ(IsDramTimingItem(kCasLatency), kReadoutChannelB);
  EXPECT_EQ(FormatDramTimingItem(kCasLatency, kReadoutChannelA), u"    9");
  EXPECT_EQ(FormatDramTimingItem(kCommandRate, kReadoutChannelA), u"    2");
  EXPECT_EQ(FormatDramTimingItem(kCasLatency, 4), u"  0");

  // Kinds that the readout does not know have no timings, while the voltage is still offered, as
  // it does not depend on the controller.
  for (const uint8_t unknown : {0, 4, 15}) {
    kind = unknown;
    EXPECT_EQ(IsDramTimingItem(kCasLatency), std::nullopt);
    EXPECT_EQ(IsDramTimingItem(kMemoryVoltage), kReadoutVoltage);
    EXPECT_EQ(FormatDramTimingItem(kCasLatency, kReadoutChannelA), u"");
  }
}

}  // namespace

// The page is freed while an option booted from it runs, and built again when it returns: a drag
// and a profile chosen before the boot are what it shows, still pending, and what a later drag or
// a save goes on from.
TEST_F(EasyMode, ADragAndAProfileStayThroughABootThatReturns) {
  // Starts as true, so the check below also fails if the program was not run.
  bool page_held_at_boot = true;
  machine.AddProgram("Disk 3", [&](EFI_HANDLE, EFI_SYSTEM_TABLE*) {
    page_held_at_boot = gEasyModePage != nullptr;
    return EFI_ABORTED;
  });
  const auto top_of = [&](int disk) {
    const std::string row = "UEFI: Disk " + std::to_string(disk) + " (0MB) ";
    return machine.PlaceOf(row).value_or(PixelRect{}).top;
  };
  // The order goes from 1, 2, 3 to 2, 1, 3.
  DragBootRow(1, 0);
  machine.Click("Normal");
  machine.Press(Key::kF8).Click("UEFI: Disk 3 (0MB) ").Wait(2s);
  EXPECT_FALSE(page_held_at_boot);
  ASSERT_EQ(machine.ShownPage(), "easy mode");
  EXPECT_TRUE(machine.Shows("TAVO Optimal"));
  EXPECT_LT(top_of(2), top_of(1));
  EXPECT_LT(top_of(1), top_of(3));
  // Moves Disk 3 up from the last row, so the order is 2, 3, 1. Had the page gone back to the
  // saved 1, 2, 3, the same drag would give 1, 3, 2, with Disk 3 still below Disk 1.
  DragBootRow(2, 1);
  EXPECT_LT(top_of(3), top_of(1));
  // Another boot, and nothing dragged after it: the order is still pending, and leaving the page
  // hands it on.
  machine.Press(Key::kF8).Click("UEFI: Disk 3 (0MB) ").Wait(2s);
  machine.Press(Key::kF7).Open("Boot");
  EXPECT_THAT(machine.ValueOf("Boot Option #1"), HasSubstr("Disk 2"));
  EXPECT_THAT(machine.ValueOf("Boot Option #2"), HasSubstr("Disk 3"));
  Save();
  EXPECT_EQ(static_cast<int>(Stored<SETUP_VARIABLE>(kSetupVariableName).tuning_mode), 2);
  EXPECT_EQ(machine.PowerOn().AwaitBoot(), "Disk 2");
}
