#include "post_boot/keys/key_actions.h"

#include "support/text.h"
#include "text_ui/input/click_record.h"
#include "text_ui/input/key_input.h"

namespace {

struct KeyActionRow {
  KeyAction action;
  char16_t character = CHAR_NULL;
  uint16_t scan_code = SCAN_NULL;
  uint32_t shift_state = 0;
};

constexpr KeyActionRow kKeyActionTable[] = {
    {.action = KeyAction::kEnter, .character = CHAR_CARRIAGE_RETURN},
    {.action = KeyAction::kTab, .character = CHAR_TAB},
    {.action = KeyAction::kShiftTab,
     .character = CHAR_TAB,
     .shift_state = EFI_LEFT_SHIFT_PRESSED | EFI_RIGHT_SHIFT_PRESSED},
    {.action = KeyAction::kBackspace, .character = CHAR_BACKSPACE},
    {.action = KeyAction::kMinus, .character = u'-'},
    {.action = KeyAction::kSpace, .character = u' '},
    {.action = KeyAction::kPlus, .character = u'+'},
    {.action = KeyAction::kLeft, .scan_code = SCAN_LEFT},
    {.action = KeyAction::kRight, .scan_code = SCAN_RIGHT},
    {.action = KeyAction::kUp, .scan_code = SCAN_UP},
    {.action = KeyAction::kDown, .scan_code = SCAN_DOWN},
    {.action = KeyAction::kEscape, .scan_code = SCAN_ESC},
    {.action = KeyAction::kPageUp, .scan_code = SCAN_PAGE_UP},
    {.action = KeyAction::kPageDown, .scan_code = SCAN_PAGE_DOWN},
    {.action = KeyAction::kScrollUp, .character = u'k'},
    {.action = KeyAction::kScrollDown, .character = u'm'},
    {.action = KeyAction::kHome, .scan_code = SCAN_HOME},
    {.action = KeyAction::kEnd, .scan_code = SCAN_END},
};

}  // namespace

KeyAction MapKeyToAction(KEY_CODE_DATA key) {
  for (const KeyActionRow& row : kKeyActionTable) {
    if (MatchKey(key, row.scan_code, row.character, row.shift_state)) return row.action;
  }
  if (IsAsciiUpper(ToAsciiUpper(key.Key.UnicodeChar))) return KeyAction::kLetter;
  return IsAsciiDigit(key.Key.UnicodeChar) ? KeyAction::kDigit : KeyAction::kNone;
}

KeyAction MapMouseToAction(const CLICK_RECORD* click) {
  if (!click) return KeyAction::kNone;
  switch (click->kind) {
    case ClickKind::kSecondary:
      return KeyAction::kEscape;
    case ClickKind::kPress:
      return KeyAction::kPress;
    case ClickKind::kDouble:
      return KeyAction::kEnter;
    case ClickKind::kDrag:
      return KeyAction::kDrag;
    case ClickKind::kRelease:
      return KeyAction::kRelease;
  }
  return KeyAction::kNone;
}
