#include "text_ui/dialogs/label.h"

#include <algorithm>

#include "setup_core/controls/conditions.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "text_ui/screen/attribute.h"
#include "text_ui/screen/screen_buffer.h"
#include "text_ui/screen/text_layout.h"

LABEL_OBJECT::LABEL_OBJECT(const COLOR_SCHEME& colors) { background_ = colors.label_background; }

EFI_STATUS LABEL_OBJECT::Initialize(const CONTROL_RECORD& record) {
  const EFI_STATUS status = CONTROL_OBJECT::Initialize(record);
  if (!EFI_ERROR(status)) SetText(record.hii_handle, GetIfrTitleId(record.opcode));
  return status;
}

void LABEL_OBJECT::SetText(EFI_HII_HANDLE strings, uint16_t string_id) {
  strings_ = strings;
  string_id_ = string_id;
}

EFI_STATUS LABEL_OBJECT::SetJustify(Justification justification) {
  if (justification > Justification::kRight) return EFI_INVALID_PARAMETER;
  justification_ = justification;
  return EFI_SUCCESS;
}

std::vector<std::u16string> LABEL_OBJECT::WrapText() const {
  if (string_id_ == 0) return {};
  return WrapString(GetHiiText(strings_, string_id_), width_);
}

EFI_STATUS LABEL_OBJECT::Draw() {
  const CONTROL_CONDITION_STATE state = EvaluateControlConditions(record_);
  if (!IsDrawn(state)) return EFI_UNSUPPORTED;
  const uint8_t colors = state == CONTROL_CONDITION_STATE::kGreyed
                             ? background_ | TextAttribute::kDarkGrey
                             : attribute();

  const auto lines = WrapText();
  if (lines.empty()) return EFI_OUT_OF_RESOURCES;

  const bool scrollable = frame_type_ == FrameType::kHelp;
  const bool scrolling = scrollable && lines.size() > height_;
  // The column beside a help text is blanked with it unless the text scrolls.
  const size_t blanks = scrollable && !scrolling ? width_ + 1 : width_;
  for (size_t line = 0; line < height_; ++line) {
    DrawRepeated(column_, row_ + line, u' ', blanks, colors);
  }

  first_line_ = scrolling ? std::min(first_line_, lines.size() - height_) : 0;
  const size_t count = std::min(scrolling ? height_ : lines.size(), max_lines_);
  for (size_t line = 0; line < count; ++line) {
    DrawAlignedString(column_, column_ + width_, row_ + line, justification_,
                      lines[first_line_ + line], colors);
  }

  MarkRowsDirty(row_, row_ + SaturatingSub(std::max(count, height_), 1));
  if (scrolling) FlushScreenBuffer();
  return EFI_SUCCESS;
}

EFI_STATUS LABEL_OBJECT::HandleAction(ACTION_OBJECT& action) {
  if (action.is_timer()) return CountDownToRefresh() ? EFI_SUCCESS : EFI_UNSUPPORTED;
  if (frame_type_ != FrameType::kHelp) return EFI_UNSUPPORTED;

  const KeyAction command = action.KeyCommand();
  if (command == KeyAction::kScrollUp || command == KeyAction::kScrollDown) {
    first_line_ = command == KeyAction::kScrollUp ? SaturatingSub(first_line_, 1) : first_line_ + 1;
    Draw();
  }
  return EFI_UNSUPPORTED;
}

size_t LABEL_OBJECT::GetControlHeight(const FRAME_DESCRIPTOR& frame) {
  width_ = SaturatingSub(frame.width, gControlIndent + 2);
  return std::max<size_t>(CountLines(), 1);
}
