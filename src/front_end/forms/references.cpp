#include "front_end/forms/references.h"

#include "front_end/advanced_mode/form_pages.h"
#include "front_end/dialogs/confirm_page.h"
#include "front_end/dialogs/list_popup.h"
#include "front_end/dialogs/setup_actions.h"
#include "front_end/startup/boot_attempt.h"
#include "platform/debug.h"
#include "post_boot/boot/boot_option.h"
#include "post_boot/controls/special_controls.h"
#include "post_boot/flow/post_state.h"
#include "post_boot/security/secure_boot_state.h"
#include "resources/strings/common.h"
#include "setup_core/actions/question_callback.h"
#include "setup_core/actions/setup_actions.h"

namespace {

// Settings that need a reset must take effect before anything boots.
bool MayBootNow() {
  if (gResetNeeded) ConfirmSaveAndReset();
  return !gResetNeeded && !gStayInSetup;
}

void BootMenuItem(uint16_t item) {
  if (!MayBootNow()) return;
  BootFromSetup([item] { return BootBootMenuItem(item); });
}

EFI_STATUS BootFirstFile(const SPECIAL_CONTROL_RECORD& special) {
  EFI_STATUS status = EFI_UNSUPPORTED;
  if (special.flags & kSpecialFirmwareFile) status = BootFromFirmwareFile(special.guid);
  if (!(special.flags & kSpecialFilePaths)) return status;
  for (std::u16string_view path : SpecialFilePaths(special)) {
    if (!EFI_ERROR(status)) break;
    const EFI_STATUS attempt = BootFileFromAnyFileSystem(path);
    status = EFI_ERROR(attempt) ? MoreTellingFailure(status, attempt) : attempt;
  }
  return status;
}

// Returns whether that has used up the activation.
bool BootFiles(const SPECIAL_CONTROL_RECORD& special) {
  if (!(special.flags & (kSpecialFirmwareFile | kSpecialFilePaths))) return false;
  if (!MayBootNow()) return gResetNeeded;
  // The record lies in the parsed form sets, which the setup keeps while the boot runs.
  BootFromSetup([&special] { return BootFirstFile(special); },
                [](EFI_STATUS status) {
                  if (!EFI_ERROR(status)) return;
                  ShowConfirmation(StringId::kWarning, SecureBootExplains(status)
                                                           ? StringId::kShellBlockedBySecureBoot
                                                           : StringId::kShellFileNotFound);
                });
  return true;
}

bool HandleSpecialReference(MirroredControl& control) {
  if (!control.special) return false;
  if (!(control.special->flags & kSpecialTyped)) return BootFiles(*control.special);
  switch (control.special->type) {
    case SpecialControlType::kBootOption:
      BootMenuItem(control.key);
      return true;
    case SpecialControlType::kFunction:
      RunSpecialFunction(control.key);
      return true;
    default:
      ApplySpecialSelection(control.record, control.special->type, control.key);
      return false;
  }
}

}  // namespace

void FollowReference(MirroredControl& control) {
  const bool handled = HandleSpecialReference(control);
  const CONTROL_RECORD& record = control.record;
  if (record.target_page_id == kNoPage) {
    // The row names the controller's state, which a repair changes.
    if (control.special && control.special->type == SpecialControlType::kControllerHealth) {
      ShowCurrentFormAgain();
    }
    return;
  }

  SaveOldQuestionValue(&record);
  if (record.is_interactive()) {
    // The driver may ask for a choice, such as of a file system, on the control's behalf.
    SetListPopupItem(&control);
    const EFI_STATUS status =
        InvokeQuestionCallback(record, record.question_id, EngineAction::kChanging);
    SetListPopupItem(nullptr);
    // A driver that installed no way to be called back has not refused to open the form.
    if (EFI_ERROR(status) && status != EFI_UNSUPPORTED) {
      DebugPrint("Setup: the driver kept its form closed: %r\n", status);
      return ShowCurrentFormAgain();
    }
  }
  if (handled) return;
  NoteFormReached(record.target_page_id);
  ShowEnginePage(record.target_page_id);
}
