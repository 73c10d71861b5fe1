#include "text_ui/browser/owner_callbacks.h"

#include "setup_core/actions/setup_actions.h"
#include "setup_core/data/tables.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "setup_core/variables/variable_cache.h"
#include "setup_core/variables/variable_index.h"
#include "text_ui/browser/application.h"
#include "text_ui/browser/browser_state.h"
#include "text_ui/browser/controls/password.h"
#include "text_ui/browser/page_history.h"
#include "text_ui/host.h"

void OnGoToPage(const CONTROL_RECORD& reference, uint16_t page_id) {
  if (!gApplication || !gApplication->ShowPage(page_id, RedrawKind::kNewPage)) return;
  if (reference.target_question_id != 0) {
    gApplication->current_page()->main_frame().SelectQuestion(reference.target_question_id);
  }
}

void OnMenuBarPage(uint16_t page_id) {
  if (!gApplication || page_id == gApplication->current_page_index()) return;
  if (gApplication->ShowPage(page_id, RedrawKind::kNewTab)) ClearPageHistory();
}

void OnValueChanged(const CONTROL_RECORD& control, size_t offset, ConstByteSpan value) {
  const uint32_t variable = control.variable_index;
  if (!Variables().find(variable)) return;
  SetVariableValue(variable, offset, value.size(), value.data());
  // The language was written through and read back; the choice holds even if that failed.
  if (variable == kLanguageVariable) {
    SetVariableValueQuiet(variable, offset, value.size(), value.data());
  }
  NoteResetIfRequired(control);
  RequestBrowserRedraw();
}

EFI_STATUS OnPasswordChanged(const CONTROL_RECORD& control, const TypedText& password) {
  if (!Variables().find(control.variable_index)) return EFI_INVALID_PARAMETER;
  const EFI_STATUS status =
      control.variable_index == kHddSecurityVariable
          ? text_host::SetHddPassword(control, password.view())
          : SetVariableValue(control.variable_index, GetIfrVarOffset(control),
                             password.bytes().size(), ToStoredPassword(control, password).data());
  if (!EFI_ERROR(status)) NoteResetIfRequired(control);
  return status;
}

void NoteResetIfRequired(const CONTROL_RECORD& control) {
  if (control.has_flag(kControlResetRequired)) gResetNeeded = true;
}
