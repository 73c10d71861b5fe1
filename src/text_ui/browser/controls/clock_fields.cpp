#include "text_ui/browser/controls/clock_fields.h"

#include "platform/format.h"
#include "setup_core/actions/question_callback.h"
#include "setup_core/controls/date_time_value.h"
#include "text_ui/browser/browser_state.h"
#include "text_ui/screen/drawing.h"

EFI_STATUS CLOCK_FIELDS_OBJECT::SetFocus(bool focus) {
  const bool was_focused = focused_;
  const EFI_STATUS status = FORM_CONTROL_OBJECT::SetFocus(focus);
  if (!was_focused || !focused_) selected_field_ = 0;
  return status;
}

EFI_TIME CLOCK_FIELDS_OBJECT::ReadTime() const {
  EFI_TIME value{};
  GetDateTimeValue(record_, &value);
  return value;
}

bool CLOCK_FIELDS_OBJECT::WriteTime(const EFI_TIME& value) const {
  return !EFI_ERROR(SetDateTimeValue(record_, value));
}

uint8_t CLOCK_FIELDS_OBJECT::PlainColors() const {
  return (greyed() ? TextAttribute::kDarkGrey : colors_.foreground) | colors_.background;
}

void CLOCK_FIELDS_OBJECT::DrawFields(size_t column, const EFI_TIME& value) const {
  for (size_t field = 0; field < kFieldCount; ++field) {
    const bool selected = field == selected_field_;
    const unsigned number = selected && editing_ ? digits_ : GetField(value, field);
    DrawString(column, row_, Format(DigitsOf(field) == 2 ? u"%02d" : u"%04d", number),
               selected ? ValueColors() : PlainColors());
    column += DigitsOf(field) + 1;
  }
}

EFI_STATUS CLOCK_FIELDS_OBJECT::HandleAction(ACTION_OBJECT& action) {
  if (action.is_timer()) return RefreshValueWhenDue();
  if (action.empty() || !focused_ || is_read_only()) return EFI_UNSUPPORTED;
  return HandleCommand(action);
}

KeyAction CLOCK_FIELDS_OBJECT::FieldCommandOf(const ACTION_OBJECT& action) const {
  const CLICK_RECORD* click = action.click();
  if (!click) return action.KeyCommand();
  const bool hit = AreRefreshHandlersPatched() ? click->row == row_ : Contains(*click);
  return hit && action.ClickCommand() == KeyAction::kEnter ? KeyAction::kEnter : KeyAction::kNone;
}

EFI_STATUS CLOCK_FIELDS_OBJECT::HandleCommand(const ACTION_OBJECT& action) {
  switch (const KeyAction command = FieldCommandOf(action)) {
    case KeyAction::kEnter:
    case KeyAction::kTab:
    case KeyAction::kShiftTab:
      CommitDateTimeField();
      selected_field_ =
          StepAround(selected_field_, command != KeyAction::kShiftTab, 0, kFieldCount - 1);
      return EFI_SUCCESS;
    case KeyAction::kPlus:
    case KeyAction::kMinus: {
      CommitDateTimeField();
      EFI_TIME value = ReadTime();
      StepField(value, command == KeyAction::kPlus);
      digits_ = GetField(value, selected_field_);
      editing_ = true;
      return EFI_SUCCESS;
    }
    case KeyAction::kEscape:
      return std::exchange(editing_, false) ? EFI_SUCCESS : EFI_UNSUPPORTED;
    case KeyAction::kDigit:
      TypeDigit(action.key()->Key.UnicodeChar - u'0');
      return Draw();
    default:
      CommitDateTimeField();
      return EFI_UNSUPPORTED;
  }
}

void CLOCK_FIELDS_OBJECT::TypeDigit(unsigned digit) {
  if (!editing_) digits_ = GetField(ReadTime(), selected_field_);
  editing_ = true;
  digits_ = (digits_ * 10 + digit) % (DigitsOf(selected_field_) == 2 ? 100 : 10'000);
}

void CLOCK_FIELDS_OBJECT::CommitDateTimeField() {
  if (!std::exchange(editing_, false)) return;
  // Whether the result is a real date or time is for the store to say.
  EFI_TIME value = ReadTime();
  SetField(value, selected_field_, digits_);
  SaveOldQuestionValue(&record_);
  WriteTime(value);
  if (GetDateTimeStorage(record_) == DateTimeStorage::kVariable) NotifyDriver();
  RequestBrowserRedraw();
}
