#include "text_ui/browser/controls/buttons.h"

#include "setup_core/actions/question_callback.h"
#include "setup_core/controls/control_defaults.h"
#include "setup_core/controls/control_value.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "setup_core/ifr/ifr_offsets.h"
#include "setup_core/ifr/ifr_walk.h"
#include "text_ui/browser/owner_callbacks.h"

namespace {

constexpr uint16_t kNoDefaultStore = 0xFFFF;

}  // namespace

EFI_STATUS BUTTON_OBJECT::DrawContents() {
  DrawText(column_, width_, Prompt(), ValueColors());
  return EFI_SUCCESS;
}

size_t BUTTON_OBJECT::GetControlHeight(const FRAME_DESCRIPTOR&) {
  return CountRows(Prompt(), width_);
}

EFI_STATUS BUTTON_OBJECT::HandleAction(ACTION_OBJECT& action) {
  return CommandOf(action) == KeyAction::kEnter ? Press() : EFI_UNSUPPORTED;
}

PROMPT_ITEM_OBJECT::PROMPT_ITEM_OBJECT(const COLOR_SCHEME& colors, uint16_t prompt_id,
                                       uint16_t help_id)
    : BUTTON_OBJECT(colors) {
  record_.kind = CONTROL_KIND_PROMPT;
  record_.hii_handle = OwnPackage();
  record_.help_id = help_id;
  prompt_id_ = prompt_id;
}

EFI_STATUS ACTION_BUTTON_OBJECT::HandleAction(ACTION_OBJECT& action) {
  if (!action.is_timer()) return BUTTON_OBJECT::HandleAction(action);
  if (!CountDownToRefresh()) return EFI_UNSUPPORTED;

  const bool timed = GetSuppressIfEqValue(record_.condition, record_.opcode) == kTimedActionKey;
  if (!timed || !record_.is_interactive()) return EFI_SUCCESS;
  return InvokeQuestionCallbackSimple(record_, record_.question_id);
}

EFI_STATUS ACTION_BUTTON_OBJECT::Press() {
  NoteResetIfRequired(record_);
  RouteActionConfig(record_);
  SaveOldQuestionValue(nullptr);
  NotifyDriver();
  return EFI_SUCCESS;
}

EFI_STATUS RESET_BUTTON_OBJECT::Press() {
  if (record_.opcode->OpCode != EFI_IFR_RESET_BUTTON_OP) return EFI_UNSUPPORTED;
  const auto store_id = IfrField<uint16_t>(record_.opcode, ifr_offset::kResetDefaultId);
  return store_id == kNoDefaultStore ? EFI_UNSUPPORTED : LoadPageDefaults(record_, store_id);
}
