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

void OnHelpKey() {
  if (InAdvancedMode()) ShowGeneralHelp();
}

void OnLoadPreviousKey() {
  if (InAdvancedMode()) ConfirmLoadPreviousValues();
}

void OnFavouritesKey() {
  if (InAdvancedMode()) ShowFavouritesPage();
}

void OnOptimizedDefaultsKey() {
  if (OnMainPage()) ConfirmLoadOptimizedDefaults();
}

void OnFanKey() {
  if (OnMainPage()) OnFanControlButton();
}

void OnEasyAdvancedKey() {
  if (InAdvancedMode()) {
    EnterEasyMode();
  } else if (InEasyMode()) {
    LeaveEasyMode();
  }
}

void OnBootMenuKey() {
  if (InEasyMode()) ShowBootMenuPopup();
}

void OnSaveKey() {
  // The list of changes must see what the page holds back.
  if (InEasyMode()) CommitEasyModeChoices();
  if (OnMainPage()) ShowSaveResetPage();
}

void OnCaptureScreenKey() {
  if (gShownPageNode) CaptureScreen();
}

void OnEscapeKey() {
  if (InAdvancedMode()) {
    ConfirmQuitToStartPage();
  } else {
    ReturnToCurrentPage();
  }
}

}  // namespace text_host
