#include "front_end/startup/boot_attempt.h"

#include "front_end/page_model/node_updates.h"
#include "front_end/page_model/show_page.h"
#include "front_end/startup/console_watch.h"
#include "front_end/startup/pointer_device.h"
#include "front_end/startup/setup_screen.h"
#include "text_ui/screen/graphics_screen.h"
#include "toolkit/rendering/screen_blitter.h"

EFI_STATUS BootFromSetup(const std::function<EFI_STATUS()>& boot) {
  const CScreenBlitter& screen = GetScreenBlitter();
  SuspendPointerDevice();
  // Everything that shows the setup is made and drawn again if the boot returns; until then its
  // memory is the booting system's. No copy of the screen is kept either: the redraw replaces it.
  ReleaseSetupScreenMemory();

  EFI_STATUS status = EFI_SUCCESS;
  {
    const ScopedOwnConsole own_console;
    status = boot();
  }

  ResumePointerDevice();
  SetClosestGraphicsMode(screen.GetWidth(), screen.GetHeight());
  RestoreSetupScreenMemory();
  if (gCurrentPageNode) RefreshNodeTexts(*gCurrentPageNode);
  ReturnToCurrentPage();
  return status;
}
