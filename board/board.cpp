#include "board/board.h"

#include "board/boot/boot_manager.h"
#include "board/boot/drive_options.h"
#include "board/boot/driver_loader.h"
#include "board/console/console_control.h"
#include "board/console/keyboard.h"
#include "board/flash/flash_medium.h"
#include "board/flash/image_flash.h"
#include "board/flash/update_boot.h"
#include "board/fonts/console_font.h"
#include "board/hardware/hardware_bus.h"
#include "board/images/image_packages.h"
#include "board/inventory/processor_and_memory.h"
#include "board/inventory/storage_controllers.h"
#include "board/log.h"
#include "board/monitor/fan_controller.h"
#include "board/monitor/sensors.h"
#include "board/network/network_interfaces.h"
#include "board/on_screen_keyboard/on_screen_keyboard.h"
#include "board/pointer/platform_pointer.h"
#include "board/post_exerciser/post_exerciser.h"
#include "board/profiles/profiles.h"
#include "board/sample/sample_driver.h"
#include "board/setup/setup_pages.h"
#include "board/stand_ins/chipset.h"
#include "board/stand_ins/hash_service.h"
#include "board/stand_ins/legacy_bios.h"
#include "board/stand_ins/native_display.h"
#include "board/stand_ins/secure_drive.h"
#include "board/stand_ins/sick_driver.h"
#include "board/switches.h"
#include "platform/firmware_identity.h"

namespace board {
namespace {

EFI_HANDLE board_image = nullptr;

// What the emulated machine lacks for POST.
void InstallStandIns() {
  InstallChipsetRegisters();
  InstallHashService();
  if (const auto password = SwitchValue(kSecureDriveSwitch)) InstallSecureDrive(*password);
  if (SwitchIsOn(kLegacyBiosSwitch)) InstallLegacyBios();
  if (SwitchIsOn(kSickDriverSwitch)) InstallSickDriver();
  if (SwitchIsOn(kNativeDisplaySwitch)) OfferOnlyNativeMode();
}

// What the driver expects to find. The devices are connected and the flash volume is mounted.
void InstallBoardServices() {
  InstallHardwareBus();
  InstallStorageControllers();
  InstallConsoleFont();
  InstallKeyCodeProtocol();
  InstallPlatformPointer();
  InstallImagePackages();
  InstallOnScreenKeyboard();
  AdoptNetworkInterfaces();
  RefreshDriveBootOptions();
  InstallStandIns();
  InstallSetupPages();
  InstallProfiles();
  InstallResidentImageFlash();
  FakeUpdateBoot();
  InstallSensors();
  InstallFanController();
  InstallProcessorAndMemory();
  if (SwitchIsOn(kSampleSwitch)) InstallSampleDriver();
}

}  // namespace

EFI_STATUS EFIAPI BoardEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE*) {
  board_image = image;
  Log("board: started");
  gBS->SetWatchdogTimer(0, 0, 0, nullptr);
  ConnectAllDevices();
  InstallStatusCodeListener();

  EFI_STATUS status = MountFlashMedium();
  if (EFI_ERROR(status)) return ReportStartFailure(u"The flash medium cannot be read", status);
  Log("board: firmware version %a", RunningRelease().version);
  WatchFreeMemoryAtImageStart();
  InstallBoardServices();
  RunTestProgram("early_program");

  if (!SwitchIsOn("no_driver")) status = StartSetupDriver();
  if (EFI_ERROR(status)) return ReportStartFailure(u"The setup driver did not start", status);
  InstallConsoleControl();
  if (SwitchValue(kSampleSwitch) == "send-form") SendSampleForm();
  if (SwitchIsOn(kPostExerciserSwitch)) StartPostExerciser();
  RunTestProgram("program");
  RunPost();
  return EFI_SUCCESS;
}

EFI_HANDLE BoardImage() { return board_image; }

}  // namespace board
