#include "front_end/startup/boot_attempt.h"

#include <optional>
#include <utility>

#include "front_end/advanced_mode/form_pages.h"
#include "front_end/easy_mode/easy_mode_page.h"
#include "front_end/page_model/node_updates.h"
#include "front_end/page_model/show_page.h"
#include "front_end/startup/console_watch.h"
#include "front_end/startup/pointer_device.h"
#include "front_end/startup/setup_pages.h"
#include "front_end/startup/setup_screen.h"
#include "platform/debug.h"
#include "platform/heap_places.h"
#include "text_ui/screen/graphics_screen.h"
#include "toolkit/input/event_loop.h"
#include "toolkit/rendering/screen_blitter.h"

namespace {

struct AskedBoot {
  std::function<EFI_STATUS()> boot;
  std::function<void(EFI_STATUS)> then;
};
std::optional<AskedBoot> gAskedBoot;

// Whether the setup came back whole and may go on.
bool Boot(const AskedBoot& asked) {
  const CScreenBlitter& screen = GetScreenBlitter();
  const int width = screen.GetWidth(), height = screen.GetHeight();
  SuspendPointerDevice();
  // Until the boot returns, the setup's memory is the booting system's: nothing that shows the
  // setup is kept, not even a copy of the screen, since it is all made and drawn again.
  TakeDownSetupScreen();
  const bool pages_released = ReleaseSetupPages();
  EFI_STATUS status = EFI_SUCCESS;
  {
    // The pages that the setup's blocks no longer touch go back for the boot; a setup shown again
    // makes its blocks in fresh arenas. The pool comes first, so that a callback that runs as the
    // close ends opens no arena to hold through the boot.
    const ScopedPoolHeap pool_heap;
    CloseSetupHeapArenas();
    const ScopedOwnConsole own_console;
    status = asked.boot();
  }

  ResumePointerDevice();
  SetClosestGraphicsMode(width, height);
  if (const EFI_STATUS rebuilt = BringBackSetupScreen(); EFI_ERROR(rebuilt)) {
    DebugPrint("Setup: not shown again after the boot (%r)\n", rebuilt);
    return false;
  }
  if (pages_released) RebuildSetupPages();
  if (gCurrentPageNode) RefreshNodeTexts(*gCurrentPageNode);
  ReturnToCurrentPage();
  // What a page set on its old widgets beside its nodes.
  RedressEasyModeWidgets();
  RedressFrameWidgets();
  if (asked.then) asked.then(status);
  return true;
}

}  // namespace

bool BootFromSetup(std::function<EFI_STATUS()> boot, std::function<void(EFI_STATUS)> then) {
  AskedBoot asked{std::move(boot), std::move(then)};
  CEventLoop& loop = GetEventLoop();
  if (!loop.IsRunning()) return Boot(asked);
  // The first that is asked for wins: a second one comes from a handler that ran on meanwhile.
  if (!gAskedBoot) gAskedBoot = std::move(asked);
  loop.RequestUnwind();
  return true;
}

AskedBootResult RunAskedBoot() {
  if (!gAskedBoot) return AskedBootResult::kNone;
  const AskedBoot asked = *std::exchange(gAskedBoot, std::nullopt);
  return Boot(asked) ? AskedBootResult::kReturned : AskedBootResult::kScreenLost;
}
