#include "front_end/startup/boot_attempt.h"

#include "front_end/page_model/node_updates.h"
#include "front_end/page_model/show_page.h"
#include "front_end/startup/console_watch.h"
#include "front_end/startup/pointer_device.h"
#include "text_ui/screen/graphics_screen.h"
#include "toolkit/rendering/screen_blitter.h"
#include "toolkit/rendering/window_manager.h"

EFI_STATUS BootFromSetup(const std::function<EFI_STATUS()>& boot) {
  CScreenBlitter& screen = GetScreenBlitter();
  screen.SaveScreen();
  SuspendPointerDevice();
  // The widgets' pictures are drawn again when they are next shown; until then their memory is the
  // booting system's.
  if (CWidget* root = GetWindowManager().GetRootWidget()) root->ReleaseSurfaces();

  EFI_STATUS status = EFI_SUCCESS;
  {
    const ScopedOwnConsole own_console;
    status = boot();
  }

  ResumePointerDevice();
  SetClosestGraphicsMode(screen.GetWidth(), screen.GetHeight());
  screen.RestoreScreen();
  if (gCurrentPageNode) RefreshNodeTexts(*gCurrentPageNode);
  ReturnToCurrentPage();
  return status;
}
