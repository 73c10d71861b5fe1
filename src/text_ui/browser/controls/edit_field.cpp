#include "text_ui/browser/controls/edit_field.h"

#include <algorithm>

#include "setup_core/ifr/ifr_accessors.h"
#include "text_ui/browser/owner_callbacks.h"
#include "text_ui/screen/drawing.h"
#include "text_ui/screen/screen_buffer.h"
#include "text_ui/screen/text_layout.h"

namespace {

// Enough for the digits and the sign of any number that fits the storage.
constexpr size_t kCharactersPerByte = 3;
constexpr size_t kMinimumLength = 4;
constexpr char16_t kPasswordEcho = u'*';

}  // namespace

EFI_STATUS EDIT_FIELD_OBJECT::Initialize(const CONTROL_RECORD& record) {
  const EFI_STATUS status = FORM_CONTROL_OBJECT::Initialize(record);
  if (EFI_ERROR(status)) return status;

  const size_t storage_width = GetIfrStorageWidth(record.opcode);
  text_ = TypedText(std::max(kCharactersPerByte * storage_width, kMinimumLength));
  saved_text_ = text_;
  ReadValue(text_.bytes().first(std::min(storage_width, text_.bytes().size())));
  echo_ = record.opcode->OpCode == EFI_IFR_PASSWORD_OP ? kPasswordEcho : 0;
  return EFI_SUCCESS;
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
  const std::u16string_view text = text_.view();

  DrawPrompt(PromptColors());
  DrawRepeated(ValueColumn(), row_, u' ', visible, colors);
  if (echo_ != 0) {
    DrawRepeated(ValueColumn(), row_, echo_, std::min(text.size(), visible), colors);
  } else {
    DrawString(ValueColumn(), row_, CutToCells(text, visible), colors);
  }
  FlushScreenBuffer();
  return EFI_SUCCESS;
}

EFI_STATUS EDIT_FIELD_OBJECT::HandleAction(ACTION_OBJECT& action) {
  if (!action.key() || is_read_only()) return EFI_UNSUPPORTED;
  return EditFieldKey(action.KeyCommand(), *action.key());
}

EFI_STATUS EDIT_FIELD_OBJECT::EditFieldKey(KeyAction command, const KEY_CODE_DATA& key) {
  switch (command) {
    case KeyAction::kLeft:
    case KeyAction::kRight:
      return editing_ ? EFI_SUCCESS : EFI_UNSUPPORTED;
    case KeyAction::kUp:
    case KeyAction::kDown:
      // Only a key that finds nothing to undo moves the selection.
      if (!editing_) return EFI_UNSUPPORTED;
      CancelEditing();
      return Draw();
    case KeyAction::kEnter: {
      const size_t width = std::min(GetIfrStorageWidth(record_.opcode), text_.bytes().size());
      OnValueChanged(record_, GetIfrVarOffset(record_), text_.bytes().first(width));
      editing_ = false;
      return Draw();
    }
    case KeyAction::kBackspace:
      if (text_.empty()) return EFI_UNSUPPORTED;
      BeginEditing();
      text_.RemoveLast();
      return Draw();
    case KeyAction::kEscape:
      if (!editing_) return EFI_UNSUPPORTED;
      CancelEditing();
      return Draw();
    default: {
      const char16_t character = key.Key.UnicodeChar;
      const bool takes_characters = record_.kind == CONTROL_KIND_NUMERIC;
      if (key.Key.ScanCode != SCAN_NULL || character == 0 || !takes_characters) {
        return EFI_UNSUPPORTED;
      }
      if (!editing_) {
        BeginEditing();
        text_.Assign({});
      }
      return text_.Append(character) ? Draw() : EFI_UNSUPPORTED;
    }
  }
}

void EDIT_FIELD_OBJECT::BeginEditing() {
  if (!editing_) saved_text_ = text_;
  editing_ = true;
}

void EDIT_FIELD_OBJECT::CancelEditing() {
  if (editing_) text_ = saved_text_;
  editing_ = false;
}
