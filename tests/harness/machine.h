// The reference board and the driver on the simulated firmware, with what ./run attaches: the flash
// medium, three disks that boot and a USB drive.
#pragma once

#include <functional>
#include <string>

#include "simulator/firmware.h"

using sim::Button;
using sim::Key;
using namespace std::chrono_literals;

class Machine : public sim::Firmware {
 public:
  static constexpr size_t kDiskCount = 3;

  // The machine is off: prepare NVRAM, drives and switches, then power it on.
  Machine();

  // A power cycle, after which the board's entry is about to run. No time has passed yet, so a test
  // can still install protocols of its own.
  Machine& PowerOn();

  // Presses `key` again and again, as a user does during POST, until `condition` holds.
  bool PressUntil(Key key, const std::function<bool()>& condition);

  // The name of the disk whose program runs ("Disk 1"); empty when none starts in time.
  std::string AwaitBoot(sim::Duration limit = kPatience);

  // Whether the machine resets in time. It then stays off until PowerOn.
  bool AwaitReset(sim::Duration limit = kPatience);

  // The board's switches (board/switches.h), separated by blanks.
  Machine& SetSwitches(std::string_view switches);

  // Saves the screen as screenshots/<name>.png in the build folder.
  Machine& Screenshot(const std::string& name);

  // Runs when a disk's program starts, as the operating system would.
  std::function<void()> on_boot;

  sim::Drive& flash() { return *flash_; }
  sim::Drive& disk(size_t number) { return *disks_.at(number - 1); }
  sim::Drive& usb() { return *usb_; }

 private:
  void AddDisk(size_t number);

  sim::Drive* flash_;
  std::vector<sim::Drive*> disks_;
  sim::Drive* usb_;
  std::string booted_;
};
