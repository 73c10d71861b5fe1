#include "text_ui/browser/controls/edit_field.h"

#include <algorithm>

#include "setup_core/ifr/ifr_accessors.h"
#include "text_ui/screen/drawing.h"
#include "text_ui/screen/screen_buffer.h"
#include "text_ui/screen/text_layout.h"

namespace {

// Enough for the digits and the sign of any number that fits the storage.
constexpr size_t kCharactersPerByte = 3;
constexpr size_t kMinimumLength = 4;

}  // namespace

EFI_STATUS EDIT_FIELD_OBJECT::Initialize(const CONTROL_RECORD& record) {
  const size_t length = kCharactersPerByte * GetIfrStorageWidth(record.opcode);
  text_ = TypedText(std::max(length, kMinimumLength));
  return FORM_CONTROL_OBJECT::Initialize(record);
}

EFI_STATUS EDIT_FIELD_OBJECT::SetFocus(bool focus) {
  if (!focus) editing_ = false;
  return FORM_CONTROL_OBJECT::SetFocus(focus);
}

EFI_STATUS EDIT_FIELD_OBJECT::DrawContents() {
  uint8_t colors = ValueColors();
  if (focused_) {
    colors =
        colors_.edit_background | (editing_ ? colors_.edit_foreground : colors_.focused_foreground);
  }
  const size_t visible = std::min(text_.max_length(), SaturatingSub(ValueCells(), 2));

  DrawPrompt(PromptColors());
  DrawRepeated(ValueColumn(), row_, u' ', visible, colors);
  DrawString(ValueColumn(), row_, CutToCells(text_.view(), visible), colors);
  FlushScreenBuffer();
  return EFI_SUCCESS;
}

EFI_STATUS EDIT_FIELD_OBJECT::TypeCharacter(char16_t character) {
  if (!editing_) text_.Assign({});
  editing_ = true;
  return text_.Append(character) ? Draw() : EFI_UNSUPPORTED;
}

EFI_STATUS EDIT_FIELD_OBJECT::EraseCharacter() {
  if (text_.empty()) return EFI_UNSUPPORTED;
  editing_ = true;
  text_.RemoveLast();
  return Draw();
}
