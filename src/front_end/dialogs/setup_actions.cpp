#include "front_end/dialogs/setup_actions.h"

#include "front_end/advanced_mode/advanced_frame.h"
#include "front_end/advanced_mode/form_pages.h"
#include "front_end/boot_pages/start_page.h"
#include "front_end/dialogs/confirm_page.h"
#include "front_end/display_language.h"
#include "front_end/easy_mode/easy_mode_page.h"
#include "front_end/system_info/tuning_mode.h"
#include "post_boot/options/save_options.h"
#include "resources/strings/advanced_mode.h"
#include "setup_core/actions/setup_actions.h"
#include "setup_core/controls/conditions.h"
#include "setup_core/hooks/hooks.h"
#include "setup_core/variables/default_caches.h"
#include "setup_core/variables/user_defaults.h"
#include "text_ui/engine_messages.h"
#include "toolkit/input/event_loop.h"
#include "toolkit/keyboard/keyboard_bridge.h"

namespace {

void Ask(EngineMessageIndex message, void (*on_ok)()) {
  ShowConfirmation(gEngineMessages[message].title_id, gEngineMessages[message].text_id, on_ok);
}

void ShowReloadedValues() {
  RefreshAllPageTexts();
  ReturnToCurrentPage();
  // The boot options may be others now.
  if (IsCurrentPage(gAdvancedFrame)) ShowCurrentFormAgain();
}

void DiscardUnsavedChanges() {
  DiscardChanges(false);
  RememberOcSettings();
  gChangesSaved = false;
  RefreshAllPageTexts();
}

void CleanUpOnQuit() {
  if (IsOnScreenKeyboardShown()) ToggleOnScreenKeyboard();
  RestoreDisplayLanguage();
}

void SaveAndLeave() {
  if (SaveSetup()) LeaveSetup();
}

void SaveAndReset() {
  if (!SaveSetup()) return;
  gResetNeeded = true;
  LeaveSetup();
}

void DiscardAndLeave() {
  DiscardUnsavedChanges();
  LeaveSetup();
}

void DiscardAndShowStartPage() {
  DiscardUnsavedChanges();
  CleanUpOnQuit();
  ShowStartPage();
}

void ResetWithoutSaving() {
  gResetNeeded = true;
  gChangesSaved = false;
  LeaveSetup();
}

void SaveAndStay() {
  // Any refusal is then shown over the current page, not over the question.
  ReturnToCurrentPage();
  if (!SaveBootOptions()) return;
  RememberDisplayLanguage();
  gChangesSaved = true;
}

void LoadPreviousValues() {
  DiscardChanges(false);
  RememberOcSettings();
  RevertToSavedLanguage();
  ShowReloadedValues();
}

void LoadOptimizedDefaults() {
  RaiseLoadOptimizedDefaultsHook(gStdDefaultsCache, nullptr);
  RememberOcSettings();
  if (IsCurrentPage(gEasyModePage)) ReloadEasyModeAfterDefaults();
  ShowReloadedValues();
}

void StoreUserDefaults() {
  SaveUserDefaults();
  RememberDisplayLanguage();
  ReturnToCurrentPage();
}

void LoadUserDefaults() {
  RestoreUserDefaults();
  RememberOcSettings();
  ShowReloadedValues();
}

}  // namespace

void ConfirmSubmitRequest() { Ask(kMessageSaveAndExit, SaveAndLeave); }
void ConfirmSaveAndReset() { Ask(kMessageSaveAndReset, SaveAndReset); }
void ConfirmExitRequest() { Ask(kMessageExitWithoutSaving, DiscardAndLeave); }
void ConfirmQuitToStartPage() { Ask(kMessageExitWithoutSaving, DiscardAndShowStartPage); }
void ConfirmLeavingUnsaved(void (*on_ok)()) { Ask(kMessageExitWithoutSaving, on_ok); }
void ConfirmResetRequest() { Ask(kMessageResetWithoutSaving, ResetWithoutSaving); }
void ConfirmSaveRequest() { Ask(kMessageSaveValues, SaveAndStay); }
void ConfirmLoadPreviousValues() { Ask(kMessageLoadPreviousValues, LoadPreviousValues); }
void ConfirmLoadOptimizedDefaults() { Ask(kMessageLoadOptimizedDefaults, LoadOptimizedDefaults); }
void ConfirmSaveUserDefaults() { Ask(kMessageSaveUserDefaults, StoreUserDefaults); }
void ConfirmRestoreUserDefaults() { Ask(kMessageRestoreUserDefaults, LoadUserDefaults); }

void ShowGeneralHelp() { ShowConfirmation(StringId::kSetupHelpTitle, StringId::kSetupHelpText); }

bool SaveSetup() {
  ReturnToCurrentPage();
  if (ShowSubmitError()) return false;
  SaveStartPageOrder();
  if (IsCurrentPage(gEasyModePage)) CommitEasyModeChoices();
  return SaveBootOptions();
}

void LeaveSetup() { GetEventLoop().RequestExit(); }
