#include "post_boot/screen/post_screen.h"

#include <utility>

#include "platform/uefi/services.h"
#include "platform/variables/passwords.h"
#include "post_boot/flow/boot_flows.h"
#include "post_boot/keys/post_keys.h"
#include "post_boot/options/hot_key_options.h"
#include "post_boot/options/platform_languages.h"
#include "post_boot/screen/boot_graphics_table.h"
#include "post_boot/screen/consoles.h"
#include "post_boot/screen/progress_bar.h"
#include "post_boot/screen/text_console.h"
#include "post_boot/services/post_service.h"
#include "setup_core/hooks/hooks.h"
#include "setup_core/variables/variable_cache.h"
#include "support/byte_reader.h"
#include "text_ui/post_state.h"
#include "text_ui/screen/graphics_screen.h"
#include "text_ui/screen/post_message_area.h"
#include "text_ui/screen/screen_buffer.h"
#include "text_ui/screen/text_mode.h"

namespace {

bool WantsQuietBoot() {
  const Bytes record = GetVariableData(kPasswordVariable);
  return ByteReader(record).Read<PASSWORD_VARIABLE>().quiet_boot != QuietBoot::kOff;
}

void FitGridToConsole() {
  if (!gST->ConOut) return;
  const TextGrid console = QueryConsoleGrid();
  if (gScreenRows > console.rows && gScreenColumns > console.columns) {
    RepackPostMessageRows(console.columns);
    SetTextGrid(console);
  } else if (gScreenRows < console.rows && gScreenColumns < console.columns && !gQuietBoot) {
    SetTextModeForScreenSize();
  }
}

void ShowLogoScreen() {
  gPostState = PostState::kLogoScreen;
  if (gConsoleControl) gConsoleControl->SetMode(gConsoleControl, EfiConsoleControlScreenGraphics);
  RaiseDrawPostLogoHook();
  gProgressBar.shown = true;
  if (gProgressBar.active) DrawPostProgressBar();
}

}  // namespace

void InitPostTextState() {
  gPostMessageTop = gPostMessageLeft = gPostMessageRow = gPostMessageColumn = 0;
  gPostMessageBottom = kFallbackScreenRows;
  gPostMessageRight = kFallbackScreenColumns;
  ProcessOsIndications();
}

void InitPostScreen() {
  LoadPlatformLanguages();
  gQuietBoot = WantsQuietBoot();
  FitGridToConsole();
  if (gQuietBoot && (gConsoleReadyMask & kConsoleGraphics)) ShowLogoScreen();

  if (!gST->ConOut) return;
  if (!gQuietBoot || !gGraphicsOutput) {
    ClearGraphicsScreen();
    InvalidateBootLogo();
    RedrawScreen();
  }
  RaisePostScreenReadyHook();
}

void StartPostScreen() {
  LoadHotKeyBootOptions();

  SavedGraphicsScreen logo;
  if (gConsoleReadyMask & kConsoleGraphics) logo = SaveGraphicsScreen();
  if (RaiseCheckPostPasswordHook()) RestoreGraphicsScreen(std::move(logo));

  StartPostKeyTimer();
}

void EndQuietBoot() {
  gQuietBoot = false;
  ClearGraphicsScreen();
  InvalidateBootLogo();
  InvalidateShadowScreen();
}
