// The start and the end of the graphical setup.

#include <utility>

#include "front_end/boot_pages/start_page.h"
#include "front_end/flash/flash_updater.h"
#include "front_end/page_model/page_table.h"
#include "front_end/startup/boot_attempt.h"
#include "front_end/startup/console_watch.h"
#include "front_end/startup/graphical_post_services.h"
#include "front_end/startup/hand_off.h"
#include "front_end/startup/post_boot_menu.h"
#include "front_end/startup/setup_pages.h"
#include "front_end/startup/setup_screen.h"
#include "platform/debug.h"
#include "platform/hardware.h"
#include "platform/heap_places.h"
#include "platform/pool.h"
#include "platform/protocols/setup_access.h"
#include "platform/reset_control.h"
#include "platform/variable.h"
#include "platform/variables/setup.h"
#include "post_boot/flow/post_state.h"
#include "post_boot/host.h"
#include "post_boot/keys/post_keys.h"
#include "post_boot/screen/boot_graphics_table.h"
#include "post_boot/screen/text_console.h"
#include "post_boot/services/post_service.h"
#include "post_boot/status_codes.h"
#include "resources/strings/common.h"
#include "setup_core/actions/setup_actions.h"
#include "setup_core/hii/banner_strings.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/hooks/hooks.h"
#include "setup_core/services/named_event.h"
#include "text_ui/screen/text_mode.h"
#include "toolkit/input/event_loop.h"

namespace {

// The pages, pictures and fonts take some 28 MiB at 1024 x 768. With less left the setup would stop
// half-way, and the machine with it.
constexpr size_t kSetupMemory = size_t{32} << 20;

bool setup_entry_prepared = false;

// On the text screen, since the graphical one needs the memory that is missing.
void ShowNoMemoryForSetup() {
  const ScopedPostState state(PostState::kInSetup);  // The box then puts back what it covered.
  SwitchConsoleToText();
  SetTextModeForScreenSize();
  BlankTextScreen();
  const uint16_t button = StringId::kOk;
  gPostService.ShowPostMessageBoxEx(
      GetOwnText(StringId::kError).c_str(), GetOwnText(StringId::kNoMemoryForSetup).c_str(),
      nullptr, 0, kPostBoxCustomButtons, &button, 1, nullptr, 0, nullptr, nullptr);
  InvalidateBootLogo();
}

EFI_STATUS ShowFirstPage() {
  if (BootsIntoUpdater()) {
    RunFlashUpdater();
    return EFI_SUCCESS;
  }
  const EFI_STATUS status = StartSetupPages();
  if (!EFI_ERROR(status) && ReadNvramAs<uint8_t>(kEnterUpdaterName, kEnterUpdaterGuid) == 1) {
    RunFlashUpdater();
  }
  return status;
}

EFI_STATUS BuildAndRunFrontEnd() {
  const auto setup = ReadNvramAs<SETUP_VARIABLE>(kSetupVariableName, kSetupVariableGuid);
  gSetupRowFilterFlag = setup && setup->hide_vendor_logo;

  // The entry password is asked on the text screen, and before any page, the updater included.
  PrepareSetupEntry();
  BuildStartPage();

  const GraphicalPostServices post_services;
  if (gPostState == PostState::kBootMenu) {
    gEnterSetup = false;
    const EFI_STATUS status = ShowGraphicalBootMenu();
    gEnterSetup = true;
    // Without its screen the setup cannot go on.
    if (EFI_ERROR(status)) return status;
  }
  gPostState = PostState::kInSetup;

  const EFI_STATUS status = ShowFirstPage();
  if (EFI_ERROR(status)) return status;
  // A page that boots an option ends the loop, and the boot runs here, with no handler below it. A
  // leave asked for in the same turn still holds: the setup ends once the boot has returned.
  CEventLoop& loop = GetEventLoop();
  for (;;) {
    loop.Run();
    const AskedBootResult boot = RunAskedBoot();
    // Without its screen the setup cannot go on.
    if (boot == AskedBootResult::kScreenLost) return EFI_OUT_OF_RESOURCES;
    if (boot == AskedBootResult::kNone || loop.WasExitRequested()) return status;
  }
}

void ResetAfterSetup() {
  RaiseBeforeSavedResetHook();
  if (ReadPort8(kResetControlPort) & kFullResetArmed) {
    WritePort8(kResetControlPort, kDoFullReset);
  } else {
    gRT->ResetSystem(EfiResetWarm, EFI_SUCCESS, 0, nullptr);
  }
}

EFI_STATUS RunGraphicalFrontEnd() {
  EFI_STATUS status = OpenSetupScreen();
  if (EFI_ERROR(status)) return status;
  status = BuildAndRunFrontEnd();
  CloseSetupScreen();
  StopSetupPages();
  DebugPrint("Setup: left (%r)\n", status);
  if (gResetNeeded) ResetAfterSetup();
  return status;
}

}  // namespace

EFI_STATUS LaunchGraphicalSetup() {
  ClosePostKeyTimer();
  if (!HasRoomFor(kSetupMemory)) {
    DebugPrint("Setup: not enough memory\n");
    ShowNoMemoryForSetup();
    return EFI_OUT_OF_RESOURCES;
  }
  gSetupRunning = true;
  FillBuildYearStrings();
  const ScopedConsoleWatch console_watch;
  EFI_STATUS status = EFI_SUCCESS;
  {
    const ScopedScreenHeap screen_heap;
    status = RunGraphicalFrontEnd();
  }
  CloseSetupHeapArenas();
  gSetupRunning = false;
  return status;
}

void PrepareSetupEntry() {
  if (std::exchange(setup_entry_prepared, true)) return;
  SignalNamedEvent(kEnteringSetupGuid);
  RaiseCheckEntryPasswordHook();
  // The password prompt may have changed the mode.
  if (gSetupRunning) SelectWidth1024Mode();
  SignalNamedEvent(kEnteringSetupGuid);
  Report(PostProgress::kEnteringSetup);
}
