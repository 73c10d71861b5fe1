// A UEFI firmware on Linux, for tests. It offers the standard services that the stock firmware in
// QEMU has, and none of the reference board's.
//
//   sim::Firmware firmware;                        // On; gBS and gRT work from here on.
//   firmware.Start([&] { answer = ShowDialog(); });
//   firmware.RunUntil([&] { return firmware.console().Shows("Continue?"); });
//   firmware.Press(Key::kEnter);
//
// Code that does not wait for input can also be called directly.
#pragma once

#include <list>

#include "simulator/core/processor.h"
#include "simulator/devices/drive.h"
#include "simulator/devices/keyboard.h"
#include "simulator/devices/tablet.h"
#include "simulator/devices/text_console.h"
#include "simulator/services/acpi_tables.h"
#include "simulator/services/clock.h"
#include "simulator/services/events.h"
#include "simulator/services/firmware_volumes.h"
#include "simulator/services/images.h"
#include "simulator/services/memory.h"
#include "simulator/services/nvram.h"
#include "simulator/services/status_codes.h"

namespace sim {

class Firmware : public Processor {
 public:
  // How long the machine is left alone after a key or a pointer action has been taken.
  static constexpr Duration kSettleTime = 150ms;

  // For code that draws nothing: making the frame buffer is most of what a power-on costs.
  static constexpr Resolution kTinyDisplay = {8, 8};

  Firmware();
  explicit Firmware(Resolution only_mode);
  ~Firmware();

  // Off and on again. NVRAM, the clock, the drives, the programs and the display's modes stay;
  // everything else is new, the globals of the firmware's code included.
  void PowerCycle();

  // Each waits until the input has been taken, and then for kSettleTime.
  Firmware& Press(Key key, int times = 1);
  Firmware& Type(std::u16string_view text);
  Firmware& MoveTo(int x, int y);
  Firmware& SetButton(Button button, bool down);
  Firmware& ClickAt(int x, int y, Button button = Button::kLeft);
  Firmware& Drag(int from_x, int from_y, int to_x, int to_y);
  Firmware& TurnWheel(int notches);

  // The drive is there at once and after every power cycle.
  Drive& AddDrive(Drive drive);
  void Unplug(Drive& drive);
  DevicePath VolumePath(const Drive& drive) const;

  // Makes SimulatedImage(name) loadable.
  void AddProgram(std::string name, ImageEntry entry) {
    programs_[std::move(name)] = std::move(entry);
  }

  Nvram& nvram() { return nvram_; }
  Clock& clock() { return clock_; }
  Memory& memory();
  Events& events();
  Images& images();
  FirmwareVolume& volume();
  StatusCodes& status_codes();
  AcpiTables& acpi();
  HiiDatabase& hii();
  Display& display();
  TextConsole& console();
  Keyboard& keyboard();
  Tablet& tablet();

  // These take effect at the next power cycle. The display starts in the last mode.
  std::vector<Resolution> display_modes = {{640, 480}, {800, 600}, {1024, 768}};
  uint32_t boot_mode = 0;
  // Hand-off blocks, placed behind the first one.
  Bytes extra_hobs;
  // Whether a new protocol notification reports only what is installed after it, as firmwares may
  // do. Otherwise it reports what is already there too.
  bool notify_only_later_installs = false;

 private:
  struct Powered;

  Firmware& SettlePointer();

  EFI_RUNTIME_SERVICES runtime_services_{};
  Nvram nvram_{runtime_services_};
  Clock clock_{runtime_services_};
  Programs programs_;
  std::list<Drive> drives_;
  std::unique_ptr<Powered> powered_;
};

}  // namespace sim
