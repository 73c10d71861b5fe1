#include "front_end/dialogs/setup_actions.h"

#include "front_end/advanced_mode/advanced_frame.h"
#include "front_end/advanced_mode/form_pages.h"
#include "front_end/boot_pages/start_page.h"
#include "front_end/change_log/change_log.h"
#include "front_end/change_log/unsaved_changes.h"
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

// A save that some store did not take stays in the setup, where the user has been told of it.
void SaveAndLeave() {
  if (SaveSetup().complete) LeaveSetup();
}

void SaveAndReset() {
  const SaveResult saved = SaveSetup();
  if (!saved.ran) return;
  gResetNeeded = true;
  if (saved.complete) LeaveSetup();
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
  if (!SaveSettings().ran) return;
  RememberDisplayLanguage();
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

namespace {

// `listed` is the change list as it was before the save: saving runs the board's hooks, which
// change settings of their own, and the easy-mode page hands over what it does not list.
SaveResult SaveListed(const std::vector<ChangeLine>& listed) {
  if (!SaveBootOptions()) return {};
  // What was stored is saved, also when the rest was not: leaving without saving keeps the reset.
  gChangesSaved = true;
  SortedChanges sorted = SortChangesBySave(listed);
  ForgetValuesSent();
  ShowUnsavedChanges(sorted.unsaved);
  return {.ran = true, .complete = sorted.unsaved.empty(), .stored = std::move(sorted.stored)};
}

}  // namespace

SaveResult SaveSetup() {
  ReturnToCurrentPage();
  if (ShowSubmitError()) return {};
  const std::vector<ChangeLine> listed = BuildChangeLines();
  SaveStartPageOrder();
  if (IsCurrentPage(gEasyModePage)) CommitEasyModeChoices();
  return SaveListed(listed);
}

SaveResult SaveSettings() { return SaveListed(BuildChangeLines()); }

void LeaveSetup() { GetEventLoop().RequestExit(); }
