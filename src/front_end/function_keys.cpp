// What the hot-key table calls. Each key works only on the pages that name it.

#include "front_end/advanced_mode/advanced_frame.h"
#include "front_end/boot_pages/boot_menu_popup.h"
#include "front_end/capture/screen_capture.h"
#include "front_end/dialogs/setup_actions.h"
#include "front_end/easy_mode/easy_mode_page.h"
#include "front_end/fans/fan_page.h"
#include "front_end/favourites/favourites_page.h"
#include "front_end/page_model/show_page.h"
#include "text_ui/host.h"

namespace {

bool InAdvancedMode() { return IsPageShown(gAdvancedFrame); }
bool InEasyMode() { return IsPageShown(gEasyModePage); }
bool OnMainPage() { return InAdvancedMode() || InEasyMode(); }

}  // namespace

namespace text_host {

void OnHotKeyGeneralHelp() {
  if (InAdvancedMode()) ShowGeneralHelp();
}

void OnHotKeyPreviousValues() {
  if (InAdvancedMode()) ConfirmLoadPreviousValues();
}

void OnHotKeyFavorites() {
  if (InAdvancedMode()) ShowFavouritesPage();
}

void OnHotKeyOptimizedDefaults() {
  if (OnMainPage()) ConfirmLoadOptimizedDefaults();
}

void OnHotKeyFanControl() {
  if (OnMainPage()) OnFanControlButton();
}

void OnHotKeyToggleMode() {
  if (InAdvancedMode()) {
    EnterEasyMode();
  } else if (InEasyMode()) {
    LeaveEasyMode();
  }
}

void OnHotKeyBootMenu() {
  if (InEasyMode()) ShowBootMenuPopup();
}

void OnHotKeySaveAndExit() {
  // The list of changes must see what the page holds back.
  if (InEasyMode()) CommitEasyModeChoices();
  if (OnMainPage()) ShowSaveResetPage();
}

void OnHotKeyScreenCapture() {
  if (gShownPageNode) CaptureScreen();
}

void OnHotKeyExit() {
  if (InAdvancedMode()) {
    ConfirmQuitToStartPage();
  } else {
    ReturnToCurrentPage();
  }
}

}  // namespace text_host
