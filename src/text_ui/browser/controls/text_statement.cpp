#include "text_ui/browser/controls/text_statement.h"

#include <algorithm>

#include "setup_core/hii/hii_strings.h"
#include "setup_core/ifr/ifr_offsets.h"
#include "setup_core/ifr/ifr_walk.h"
#include "text_ui/screen/text_layout.h"

EFI_STATUS TEXT_OBJECT::Initialize(const CONTROL_RECORD& record) {
  const EFI_STATUS status = FORM_CONTROL_OBJECT::Initialize(record);
  if (EFI_ERROR(status)) return status;
  if (record.opcode->OpCode == EFI_IFR_TEXT_OP) {
    prompt_id_ = IfrField<uint16_t>(record.opcode, ifr_offset::kPrompt);
    second_text_id_ = IfrField<uint16_t>(record.opcode, ifr_offset::kTextTwo);
  }
  FetchTexts();
  return EFI_SUCCESS;
}

void TEXT_OBJECT::SetTexts(std::optional<std::u16string> prompt,
                           std::optional<std::u16string> second) {
  if (prompt) prompt_ = std::move(prompt);
  if (second) second_ = std::move(*second);
}

void TEXT_OBJECT::FetchTexts() {
  SetTexts(GetHiiString(record_.hii_handle, prompt_id_),
           GetHiiString(record_.hii_handle, second_text_id_));
}

size_t TEXT_OBJECT::SecondTextCells() const { return SaturatingSub(ValueCells() + column_, 2); }

EFI_STATUS TEXT_OBJECT::DrawContents() {
  FetchTexts();
  if (!prompt_) return EFI_UNSUPPORTED;
  const uint8_t colors = TextAttribute::kDarkGrey | colors_.label_background;
  DrawPrompt(colors, *prompt_);
  DrawText(ValueColumn(), SecondTextCells(), second_, colors);
  return EFI_SUCCESS;
}

EFI_STATUS TEXT_OBJECT::HandleAction(ACTION_OBJECT& action) {
  return action.is_timer() && CountDownToRefresh() ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

size_t TEXT_OBJECT::GetControlHeight(const FRAME_DESCRIPTOR& frame) {
  return std::max(CountRows(prompt_.value_or(u""), PromptCells(frame)),
                  CountRows(second_, SecondTextCells()));
}
