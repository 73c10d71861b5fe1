#include "text_ui/dialogs/popup_edit.h"

#include <algorithm>

#include "setup_core/hii/hii_strings.h"
#include "setup_core/hooks/hooks.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "support/text.h"
#include "text_ui/input/key_input.h"
#include "text_ui/screen/ansi_escape.h"
#include "text_ui/screen/drawing.h"
#include "text_ui/screen/text_layout.h"

namespace {

constexpr char16_t kMask = u'*';
constexpr size_t kSideMargins = 10;
constexpr size_t kPadding = 4;

}  // namespace

EFI_STATUS POPUP_EDIT_OBJECT::Initialize(const CONTROL_RECORD& record) {
  const EFI_STATUS status = POPUP_OBJECT::Initialize(record);
  if (EFI_ERROR(status)) return status;

  auto title = GetHiiString(record.hii_handle, GetIfrPromptId(record.opcode));
  if (title && record.kind == CONTROL_KIND_STRING) title = StripAnsiEscapes(*title);
  Initialize(std::move(title), static_cast<uint16_t>(GetIfrMaximum(record.opcode)));
  wrap_title_ = record.kind != CONTROL_KIND_NUMERIC;
  return EFI_SUCCESS;
}

void POPUP_EDIT_OBJECT::Initialize(std::optional<std::u16string> title, size_t max_length) {
  UseSchemeColors();
  title_ = std::move(title);
  wrap_title_ = true;
  text_ = TypedText(max_length);

  const size_t wanted = std::max(title_ ? TextCells(*title_) : 0, max_length) + kPadding;
  width_ = std::min(wanted, gScreenColumns - kSideMargins);
  const size_t title_rows = (wanted + width_ - 1) / width_;
  height_ = title_rows + InputRows() + 1;
  SaveScreen();
}

void POPUP_EDIT_OBJECT::InitializeAsField(size_t max_length) {
  UseSchemeColors();
  text_ = TypedText(max_length);
  is_field_ = true;
}

size_t POPUP_EDIT_OBJECT::InputRows() const { return text_.max_length() / (width_ - 2) + 1; }

std::u16string POPUP_EDIT_OBJECT::shown_text() const {
  return masked_ ? std::u16string(text_.size(), kMask) : std::u16string(text_.view());
}

EFI_STATUS POPUP_EDIT_OBJECT::Draw() {
  if (is_field_) return EFI_SUCCESS;
  POPUP_OBJECT::Draw();

  const size_t first_row = row_ + height_ - 1 - InputRows();
  FillTextRect(column_ + 1, first_row, width_ - 2, InputRows(), attribute());
  cursor_column_ = column_ + 1;
  cursor_row_ = first_row;

  // Breaking at blanks can take more rows than there are. The typing goes on in the last.
  auto lines = WrapString(shown_text(), width_ - 2);
  lines.erase(lines.begin(), lines.begin() + SaturatingSub(lines.size(), InputRows()));
  for (size_t line = 0; line < lines.size(); ++line) {
    cursor_column_ = column_ + 1 + TextCells(lines[line]);
    cursor_row_ = first_row + line;
    DrawString(column_ + 1, cursor_row_, lines[line], attribute());
  }
  return EFI_SUCCESS;
}

KeyAction POPUP_EDIT_OBJECT::CommandOf(const ACTION_OBJECT& action) const {
  const CLICK_RECORD* click = action.click();
  if (!click) return action.KeyCommand();

  const KeyAction command = action.ClickCommand();
  const bool outside = click->row < row_ || click->row > row_ + height_ ||
                       click->column < column_ || click->column > column_ + width_;
  return IsPress(command) && outside ? KeyAction::kEscape : command;
}

EFI_STATUS POPUP_EDIT_OBJECT::HandleAction(ACTION_OBJECT& action) {
  if (!action.key() && !action.click()) return EFI_UNSUPPORTED;

  switch (CommandOf(action)) {
    case KeyAction::kLeft:
    case KeyAction::kRight:
    case KeyAction::kUp:
    case KeyAction::kDown:
    case KeyAction::kTab:
      break;
    case KeyAction::kEnter:
      Finish(/*accepted=*/true);
      break;
    case KeyAction::kEscape:
      Finish(/*accepted=*/false);
      break;
    case KeyAction::kBackspace:
      if (!text_.empty()) BeginChange();
      text_.RemoveLast();
      break;
    default:
      if (action.key()) TypeKey(*action.key());
      break;
  }
  Draw();
  return EFI_SUCCESS;
}

void POPUP_EDIT_OBJECT::BeginChange() {
  if (!editing_) backup_ = text_;
  editing_ = true;
}

void POPUP_EDIT_OBJECT::Finish(bool accepted) {
  if (!accepted && editing_) text_ = backup_;
  editing_ = false;
  if (callback_) callback_(accepted ? std::optional(text_.view()) : std::nullopt);
}

void POPUP_EDIT_OBJECT::TypeKey(const KEY_CODE_DATA& key) {
  const bool has_character = key.Key.UnicodeChar != 0 && key.Key.UnicodeChar != u'\r';
  if (!has_character && IsStateOnlyKey(key)) return;

  if (has_character && (!masked_ || IsPrintableAscii(key.Key.UnicodeChar))) {
    BeginChange();
    if (text_.Append(key.Key.UnicodeChar)) return;
  }
  RaiseKeyRejectedHook();
}
