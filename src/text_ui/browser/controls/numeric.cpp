#include "text_ui/browser/controls/numeric.h"

#include <algorithm>

#include "platform/format.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "setup_core/ifr/ifr_offsets.h"
#include "setup_core/ifr/ifr_walk.h"
#include "support/text.h"
#include "text_ui/browser/browser_state.h"
#include "text_ui/dialogs/message_box.h"

EFI_STATUS NUMERIC_OBJECT::Initialize(const CONTROL_RECORD& record) {
  const EFI_STATUS status = EDIT_FIELD_OBJECT::Initialize(record);
  if (EFI_ERROR(status)) return status;

  const uint8_t display =
      IfrField<uint8_t>(record.opcode, ifr_offset::kTypeFlags) & EFI_IFR_DISPLAY;
  if (record.opcode->OpCode == EFI_IFR_NUMERIC_OP && display != EFI_IFR_DISPLAY_UINT_HEX) {
    notation_ = display == EFI_IFR_DISPLAY_INT_DEC ? Notation::kSigned : Notation::kUnsigned;
  }
  storage_width_ = std::clamp<size_t>(GetIfrStorageWidth(record.opcode), 1, sizeof(uint64_t));
  minimum_ = FromStored(GetIfrMinimum(record.opcode));
  maximum_ = FromStored(GetIfrMaximum(record.opcode));
  step_ = GetIfrStep(record.opcode);
  return EFI_SUCCESS;
}

NUMERIC_OBJECT::Number NUMERIC_OBJECT::FromStored(uint64_t bits) const {
  if (notation_ != Notation::kSigned) return bits;
  const size_t unused_bits = 8 * (sizeof(bits) - storage_width_);
  return static_cast<int64_t>(bits << unused_bits) >> unused_bits;
}

NUMERIC_OBJECT::Number NUMERIC_OBJECT::CurrentValue() const {
  uint64_t bits = 0;
  const ByteSpan stored = WritableBytesOf(bits).first(storage_width_);
  ReadValue(stored);
  if (IsNumericOutOfRange(FromStored(bits))) ReadValue(stored, /*use_defaults=*/true);
  return std::min(std::max(FromStored(bits), minimum_), maximum_);
}

void NUMERIC_OBJECT::FormatNumericText(Number value) {
  const auto bits = static_cast<uint64_t>(value);
  if (notation_ == Notation::kSigned) {
    text_.Assign(Format(u"%d", static_cast<int64_t>(bits)));
  } else {
    text_.Assign(Format(notation_ == Notation::kHexadecimal ? u"%x" : u"%u", bits));
  }
}

// An empty text, or one with a second minus sign, stands for the minimum.
NUMERIC_OBJECT::Number NUMERIC_OBJECT::ParseText() const {
  std::u16string_view text = text_.view();
  const bool negative = text.starts_with(u'-');
  if (text.empty() || (negative && text.find(u'-', 1) != text.npos)) return minimum_;
  if (negative || text.starts_with(u'+')) text.remove_prefix(1);

  const unsigned base = notation_ == Notation::kHexadecimal ? 16 : 10;
  Number value = 0;
  for (const char16_t character : text) {
    if (!TakesCharacter(character)) break;
    value = value * base + *HexDigitValue(character);
  }
  return negative ? -value : value;
}

bool NUMERIC_OBJECT::TakesCharacter(char16_t character) const {
  return notation_ == Notation::kHexadecimal ? HexDigitValue(character).has_value()
                                             : IsAsciiDigit(character);
}

EFI_STATUS NUMERIC_OBJECT::Draw() {
  return AreRefreshHandlersPatched() ? EFI_UNSUPPORTED : EDIT_FIELD_OBJECT::Draw();
}

EFI_STATUS NUMERIC_OBJECT::DrawContents() {
  if (!editing_) FormatNumericText(CurrentValue());
  return EDIT_FIELD_OBJECT::DrawContents();
}

EFI_STATUS NUMERIC_OBJECT::HandleAction(ACTION_OBJECT& action) {
  if (action.is_timer()) return RefreshValueWhenDue();
  if (action.empty() || is_read_only() || AreRefreshHandlersPatched()) return EFI_UNSUPPORTED;

  const KeyAction command = CommandOf(action);
  const bool clicked_inside = action.click() && Contains(*action.click());
  if (clicked_inside && command != KeyAction::kEnter) return EFI_UNSUPPORTED;

  if (!editing_) FormatNumericText(CurrentValue());
  return NumericEditAction(command, action.key() ? *action.key() : KEY_CODE_DATA{});
}

EFI_STATUS NUMERIC_OBJECT::NumericEditAction(KeyAction command, const KEY_CODE_DATA& key) {
  switch (command) {
    case KeyAction::kEnter:
      return CommitText();
    case KeyAction::kPlus:
    case KeyAction::kMinus:
      if (step_ != 0 && !editing_) return StepNumericValue(command == KeyAction::kPlus);
      // A signed number can be typed with its sign.
      return notation_ == Notation::kSigned ? EditFieldKey(command, key) : EFI_UNSUPPORTED;
    case KeyAction::kBackspace:
      return EditFieldKey(command, key);
    case KeyAction::kLetter:
    case KeyAction::kDigit:
      return TakesCharacter(key.Key.UnicodeChar) ? EditFieldKey(command, key) : EFI_UNSUPPORTED;
    default:
      // The key then goes on to the frame, which may move the selection or leave the page.
      if (editing_) CommitText();
      return EFI_UNSUPPORTED;
  }
}

EFI_STATUS NUMERIC_OBJECT::CommitText() {
  const Number value = ParseText();
  if (IsNumericInRange(value)) {
    Store(value);
    editing_ = false;
  } else {
    ShowQueryBox(gEngineMessages[kMessageInvalidInputRange], kPostBoxOk);
    CancelEditing();
    RequestBrowserRedraw();
  }
  return EFI_SUCCESS;
}

EFI_STATUS NUMERIC_OBJECT::StepNumericValue(bool up) {
  const Number value = up ? CurrentValue() + step_ : CurrentValue() - step_;
  if (IsNumericInRange(value)) Store(value);
  return Draw();
}

void NUMERIC_OBJECT::Store(Number value) {
  const auto bits = static_cast<uint64_t>(value);
  ChangeValue(BytesOf(bits).first(storage_width_));
}
