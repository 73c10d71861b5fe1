/*
 * Runs the simulated machine: builds its services and devices at power-on, tears them down at
 * power-off, and turns a test's input into device events. What survives a power cycle lives in
 * Firmware itself, while the rest is in Powered, which is made anew each time. The globals of the
 * firmware's code are destroyed while the old services still exist and constructed once the new
 * ones are bound. Input functions queue on a device, run the machine until the queue is empty or
 * patience runs out, and then let it settle.
 */
#include "simulator/firmware.h"

#include <algorithm>

#include "platform/uefi/hob.h"
#include "simulator/core/fatal.h"
#include "simulator/core/firmware_globals.h"
#include "simulator/devices/attached_drive.h"
#include "simulator/hii/config_routing.h"
#include "simulator/services/handles.h"
#include "simulator/services/system_table.h"
#include "simulator/services/text_services.h"
#include "support/byte_writer.h"

namespace sim {
namespace {

// Input that nothing reads within this time stays queued.
constexpr Duration kInputPatience = 2s;
constexpr int kDragSteps = 8;
constexpr Duration kDragStepTime = 30ms;

// The extra blocks must be complete, each with its header, since a reader steps from block to
// block by their lengths up to the end marker.
Bytes MakeHobList(uint32_t boot_mode, ConstByteSpan extra) {
  const EFI_HOB_HANDOFF_INFO_TABLE first = {.Header = {EFI_HOB_TYPE_HANDOFF, sizeof(first)},
                                            .BootMode = boot_mode};
  const EFI_HOB_GENERIC_HEADER end = {EFI_HOB_TYPE_END_OF_HOB_LIST, sizeof(end)};
  return ByteWriter().Write(first).Append(extra).Write(end).Take();
}

}  // namespace

// What a power cycle loses, in the order in which it comes up.
struct Firmware::Powered {
  // Members come up in the order of their declarations below, not of this list. The system table
  // is first because others take its boot services, and it is the last to go.
  explicit Powered(Firmware& firmware)
      : system(firmware.runtime_services_),
        images(system.boot_services, firmware.programs_),
        display(firmware.display_modes),
        hobs(MakeHobList(firmware.boot_mode, firmware.extra_hobs)) {
    handles.notify_only_later_installs = firmware.notify_only_later_installs;
    // The configuration table refers to the list by address, so the bytes are a member and live as
    // long as the services.
    gBS->InstallConfigurationTable(&kHobListGuid, hobs.data());
    InstallTextServices();
  }

  void Attach(Drive& drive) {
    // The port is the number of drives already attached to the same bus: after two on one bus and
    // one on another, the next on the first bus gets 2. An unplugged drive keeps its entry, so its
    // port is not given out again before a power cycle.
    const auto port = std::count_if(drives.begin(), drives.end(), [&](const AttachedDrive& other) {
      return other.drive().bus == drive.bus;
    });
    drives.emplace_back(drive, port);
  }

  // Compares addresses, so it needs the very drive that AddDrive returned; an equal copy is not
  // found.
  AttachedDrive& Find(const Drive& drive) {
    for (AttachedDrive& attached : drives) {
      if (&attached.drive() == &drive) return attached;
    }
    Fatal("the drive is not attached");
  }

  SystemTable system;
  Memory memory{system.boot_services};
  Events events{system.boot_services};
  Handles handles{system.boot_services};
  Images images;
  FirmwareVolumes volumes;
  StatusCodes status_codes;
  AcpiTables acpi;
  HiiDatabase hii;
  HiiFont font{hii};
  ConfigRouting routing{hii};
  Display display;
  TextConsole console{system.table, display, font};
  Keyboard keyboard{system.table};
  Tablet tablet{display};
  std::list<AttachedDrive> drives;
  Bytes hobs;
};

Firmware::Firmware() { PowerCycle(); }

Firmware::Firmware(Resolution only_mode) : display_modes{only_mode} { PowerCycle(); }

// Constructs the globals again at the end, because the next Firmware begins by destroying them.
Firmware::~Firmware() {
  PowerOff();
  DestroyFirmwareGlobals();
  powered_.reset();
  RestoreFirmwareGlobals();
  RunFirmwareConstructors();
}

void Firmware::PowerCycle() {
  PowerOff();
  // While the services are there for what the statics hold: pool blocks, events.
  DestroyFirmwareGlobals();
  powered_.reset();
  nvram_.PowerOff();
  RestoreFirmwareGlobals();

  powered_ = std::make_unique<Powered>(*this);
  // Ports are counted afresh. If the first of two drives on a bus has been unplugged, the second
  // moves from port 1 to port 0.
  for (Drive& drive : drives_) {
    if (drive.plugged) powered_->Attach(drive);
  }
  // Needs powered_ to be set, and must precede the constructors, which may already use the
  // services.
  BindFirmwareServices(images().Add(nullptr, nullptr, volume().handle()), gST);
  RunFirmwareConstructors();
}

// Queues the next key only after the last was taken or patience ran out. If nothing reads, three
// presses let about 3 * (2 s + 150 ms) pass and leave three keys queued.
Firmware& Firmware::Press(Key key, int times) {
  for (int i = 0; i < times; ++i) {
    keyboard().Queue(key);
    RunUntil([&] { return keyboard().empty(); }, kInputPatience);
    RunFor(kSettleTime);
  }
  return *this;
}

Firmware& Firmware::Type(std::u16string_view text) {
  for (const char16_t character : text) Press(character);
  return *this;
}

Firmware& Firmware::MoveTo(int x, int y) {
  tablet().MoveTo(x, y);
  return SettlePointer();
}

Firmware& Firmware::SetButton(Button button, bool down) {
  tablet().SetButton(button, down);
  return SettlePointer();
}

Firmware& Firmware::ClickAt(int x, int y, Button button) {
  return MoveTo(x, y).SetButton(button, true).SetButton(button, false);
}

Firmware& Firmware::Drag(int from_x, int from_y, int to_x, int to_y) {
  MoveTo(from_x, from_y).SetButton(Button::kLeft, true);
  // Seven points lie on the way, and the last MoveTo hits the target exactly: from 0 to 80 they
  // are 10, 20 and so on to 70. Going to the tablet directly avoids the settling time after each
  // one.
  for (int step = 1; step < kDragSteps; ++step) {
    tablet().MoveTo(from_x + (to_x - from_x) * step / kDragSteps,
                    from_y + (to_y - from_y) * step / kDragSteps);
    RunFor(kDragStepTime);
  }
  return MoveTo(to_x, to_y).SetButton(Button::kLeft, false);
}

Firmware& Firmware::TurnWheel(int notches) {
  tablet().TurnWheel(notches);
  return SettlePointer();
}

Firmware& Firmware::SettlePointer() {
  RunUntil([&] { return tablet().idle(); }, kInputPatience);
  RunFor(kSettleTime);
  return *this;
}

// The list never moves its elements, so the returned reference stays valid as drives are added.
Drive& Firmware::AddDrive(Drive drive) {
  Drive& added = drives_.emplace_back(std::move(drive));
  if (added.plugged) powered_->Attach(added);
  return added;
}

// The cleared flag keeps the drive away at later power cycles. A drive that was not attached since
// the last power-on is fatal.
void Firmware::Unplug(Drive& drive) {
  drive.plugged = false;
  powered_->Find(drive).RemoveHandles();
}

DevicePath Firmware::VolumePath(const Drive& drive) const {
  return powered_->Find(drive).volume_path();
}

// References from these accessors end with the next power cycle, which replaces the objects behind
// them.
Memory& Firmware::memory() { return powered_->memory; }
Events& Firmware::events() { return powered_->events; }
Images& Firmware::images() { return powered_->images; }
FirmwareVolume& Firmware::volume() { return powered_->volumes.builtin(); }
StatusCodes& Firmware::status_codes() { return powered_->status_codes; }
AcpiTables& Firmware::acpi() { return powered_->acpi; }
HiiDatabase& Firmware::hii() { return powered_->hii; }
Display& Firmware::display() { return powered_->display; }
TextConsole& Firmware::console() { return powered_->console; }
Keyboard& Firmware::keyboard() { return powered_->keyboard; }
Tablet& Firmware::tablet() { return powered_->tablet; }

}  // namespace sim
