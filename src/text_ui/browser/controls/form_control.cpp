#include "text_ui/browser/controls/form_control.h"

#include <algorithm>

#include "setup_core/actions/question_callback.h"
#include "setup_core/controls/conditions.h"
#include "setup_core/controls/control_value.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "setup_core/variables/variable_cache.h"
#include "text_ui/browser/application.h"
#include "text_ui/browser/owner_callbacks.h"
#include "text_ui/screen/drawing.h"
#include "text_ui/screen/text_layout.h"

size_t CountRows(std::u16string_view text, size_t cells) {
  return std::max<size_t>(WrapString(text, cells).size(), 1);
}

EFI_STATUS FORM_CONTROL_OBJECT::Initialize(const CONTROL_RECORD& record) {
  const EFI_STATUS status = CONTROL_OBJECT::Initialize(record);
  if (EFI_ERROR(status)) return status;
  prompt_id_ = GetIfrPromptId(record.opcode);
  if (record_.help_id == 0) record_.help_id = GetIfrHelpId(record.opcode);
  return EFI_SUCCESS;
}

EFI_STATUS FORM_CONTROL_OBJECT::Draw() {
  const CONTROL_CONDITION_STATE state = EvaluateControlConditions(record_);
  if (!IsDrawn(state)) return EFI_UNSUPPORTED;
  greyed_ = state == CONTROL_CONDITION_STATE::kGreyed;
  MarkDirty();
  return DrawContents();
}

EFI_STATUS FORM_CONTROL_OBJECT::SetFocus(bool focus) {
  if (focus && EvaluateControlConditions(record_) != CONTROL_CONDITION_STATE::kShown) {
    return EFI_UNSUPPORTED;
  }
  focused_ = focus;
  return EFI_SUCCESS;
}

size_t FORM_CONTROL_OBJECT::GetControlHeight(const FRAME_DESCRIPTOR& frame) {
  return CountRows(Prompt(), PromptCells(frame));
}

size_t FORM_CONTROL_OBJECT::PromptCells(const FRAME_DESCRIPTOR& frame) const {
  return SaturatingSub(value_column_, frame.left + gControlIndent);
}

std::u16string FORM_CONTROL_OBJECT::Prompt() const {
  return GetHiiText(record_.hii_handle, prompt_id_);
}

size_t FORM_CONTROL_OBJECT::ValueCells() const { return SaturatingSub(width_, value_column_); }

size_t FORM_CONTROL_OBJECT::ValueCells(const FRAME_DESCRIPTOR& frame) const {
  return SaturatingSub(frame.width, value_column_ + gControlIndent + 2);
}

uint8_t FORM_CONTROL_OBJECT::PromptColors() const {
  if (greyed_) return TextAttribute::kDarkGrey | colors_.background;
  return (focused_ ? colors_.focused_prompt_foreground : colors_.prompt_foreground) |
         colors_.background;
}

uint8_t FORM_CONTROL_OBJECT::ValueColors() const {
  if (greyed_) return TextAttribute::kDarkGrey | colors_.background;
  return focused_ ? colors_.focused_foreground | colors_.focused_background
                  : colors_.foreground | colors_.background;
}

void FORM_CONTROL_OBJECT::DrawText(size_t column, size_t cells, std::u16string_view text,
                                   uint8_t colors) const {
  if (height_ > 1) return DrawWrappedString(column, row_, cells, height_, text, colors);
  DrawString(column, row_, CutToCells(text.substr(0, text.find_first_of(u"\r\n")), cells), colors);
}

void FORM_CONTROL_OBJECT::DrawPrompt(uint8_t colors, std::u16string_view prompt) const {
  DrawText(column_, SaturatingSub(value_column_, column_), prompt, colors);
}

KeyAction FORM_CONTROL_OBJECT::CommandOf(const ACTION_OBJECT& action) const {
  if (!action.click()) return action.KeyCommand();
  return Contains(*action.click()) ? action.ClickCommand() : KeyAction::kNone;
}

EFI_STATUS FORM_CONTROL_OBJECT::RefreshValueWhenDue() {
  const PAGE_OBJECT* page = CurrentBrowserPage();
  if (editing_ || (page && page->IsPagePopupOpen())) return EFI_UNSUPPORTED;
  return CountDownToRefresh() ? RefreshControlValue(record_) : EFI_UNSUPPORTED;
}

EFI_STATUS FORM_CONTROL_OBJECT::ReadValue(ByteSpan value, bool use_defaults) const {
  return GetVariableValue(record_.variable_index, GetIfrVarOffset(record_), value.size(),
                          value.data(), use_defaults);
}

EFI_STATUS FORM_CONTROL_OBJECT::ChangeValue(ConstByteSpan value) {
  SaveOldQuestionValue(&record_);
  OnValueChanged(record_, GetIfrVarOffset(record_), value);
  return NotifyDriver();
}

EFI_STATUS FORM_CONTROL_OBJECT::NotifyDriver() const {
  if (!record_.is_interactive()) return EFI_SUCCESS;
  return InvokeQuestionCallback(record_, record_.question_id, EngineAction::kChanging);
}
