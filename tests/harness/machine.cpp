/*
 * Assembles a simulated computer from the linked firmware images and lets tests drive it from
 * power-on to a booted disk or a reset. The constructor registers the programs and attaches the
 * drives; PowerOn then starts the board's entry, and the waiting methods let simulated time run
 * until their condition holds. A disk's program leaves its name in booted_, which AwaitBoot polls
 * and PowerOn clears.
 */
#include "tests/harness/machine.h"

#include <filesystem>

#include "board/board.h"
#include "board/switches.h"
#include "linked_images.h"
#include "platform/format.h"
#include "platform/hardware.h"
#include "platform/uefi/media.h"
#include "tests/harness/build_folder.h"

Machine::Machine() {
  for (const LinkedImage& linked : kLinkedImages) {
    AddProgram(linked.name, [&linked](EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table) {
      // All images share one gImageHandle here, and it is the driver that needs it to stay.
      const bool is_driver = linked.name == std::string_view("driver");
      // Binding the services sets gImageHandle to the new image, so the caller's handle is kept
      // here and put back once the image returns.
      const EFI_HANDLE caller = gImageHandle;
      BindFirmwareServices(image, system_table);
      const EFI_STATUS status = linked.enter();
      if (!is_driver) gImageHandle = caller;
      return status;
    });
  }
  flash_ = &AddDrive({.bus = sim::Bus::kVirtual,
                      .has_file_system = false,
                      .blocks = ReadHostFile(InBuildFolder("flash.img"))});
  for (size_t number = 1; number <= kDiskCount; ++number) AddDisk(number);
  usb_ = &AddDrive({.bus = sim::Bus::kUsb, .label = u"USB DRIVE"});
}

void Machine::AddDisk(size_t number) {
  const std::string name = Format("Disk %d", number);
  // Like an operating system, the program never returns.
  AddProgram(name, [this, name](EFI_HANDLE, EFI_SYSTEM_TABLE*) -> EFI_STATUS {
    // The hook runs before the name is set, so AwaitBoot does not return until the hook is done.
    if (on_boot) on_boot();
    booted_ = name;
    HaltMachine();
  });
  disks_.push_back(&AddDrive({.model = name,
                              .label = Format(u"DISK %d", number),
                              .files = {{kRemovableMediaFileName, sim::SimulatedImage(name)}}}));
}

Machine& Machine::PowerOn() {
  // A name left from the last run would make AwaitBoot return at once.
  booted_.clear();
  PowerCycle();
  Start([image = gImageHandle] { board::BoardEntry(image, gST); });
  return *this;
}

bool Machine::PressUntil(Key key, const std::function<bool()>& condition) {
  return RunUntil([&] {
    if (condition()) return true;
    // Queued only when the last key has been taken, so that no pile of surplus keys is left over
    // once the condition holds.
    if (keyboard().empty()) keyboard().Queue(key);
    return false;
  });
}

std::string Machine::AwaitBoot(sim::Duration limit) {
  RunUntil([&] { return !booted_.empty(); }, limit);
  return booted_;
}

bool Machine::AwaitReset(sim::Duration limit) {
  return RunUntil([&] { return state() == sim::RunState::kReset; }, limit);
}

Machine& Machine::SetSwitches(std::string_view switches) {
  nvram().Write(board::kSwitchesVariableName, board::kBoardVariableGuid, ElementBytes(switches),
                kStoredBootVariable);
  return *this;
}

Machine& Machine::Screenshot(const std::string& name) {
  std::filesystem::create_directories(InBuildFolder("screenshots"));
  display().SavePng(InBuildFolder("screenshots/" + name + ".png"));
  return *this;
}
