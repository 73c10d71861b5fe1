#include "text_ui/browser/controls/date_control.h"

#include "platform/day_of_week.h"
#include "resources/strings/common.h"
#include "setup_core/hii/hii_strings.h"
#include "text_ui/browser/browser_state.h"
#include "text_ui/screen/drawing.h"
#include "text_ui/screen/text_layout.h"

namespace {

enum DateField : size_t { kMonth, kDay, kYear };

struct FieldRange {
  unsigned first;
  unsigned last;
};

constexpr FieldRange kRanges[] = {{1, 12}, {1, 31}, {0, 9999}};
constexpr uint8_t kDaysOfShortestMonth = 28;

constexpr uint16_t gWeekdayStringIds[] = {
    StringId::kSunday,   StringId::kMonday, StringId::kTuesday,  StringId::kWednesday,
    StringId::kThursday, StringId::kFriday, StringId::kSaturday,
};

}  // namespace

EFI_STATUS DATE_OBJECT::Draw() {
  return AreRefreshHandlersPatched() ? EFI_UNSUPPORTED : CLOCK_FIELDS_OBJECT::Draw();
}

EFI_STATUS DATE_OBJECT::DrawContents() {
  const EFI_TIME value = ReadTime();
  const std::u16string opening = u'[' + GetOwnText(gWeekdayStringIds[GetDayOfWeek(value)]) + u' ';
  DrawPrompt(PromptColors());
  // While the date is being edited nothing else clears what a longer weekday has left.
  DrawRepeated(ValueColumn(), row_, u' ', ValueCells(), PlainColors());
  DrawString(ValueColumn(), row_, opening + u"  /  /    ]", PlainColors());
  DrawFields(ValueColumn() + TextCells(opening), value);
  return EFI_SUCCESS;
}

size_t DATE_OBJECT::DigitsOf(size_t field) const { return field == kYear ? 4 : 2; }

unsigned DATE_OBJECT::GetField(const EFI_TIME& value, size_t field) const {
  if (field == kYear) return value.Year;
  return field == kMonth ? value.Month : value.Day;
}

void DATE_OBJECT::SetField(EFI_TIME& value, size_t field, unsigned number) const {
  if (field == kMonth) value.Month = number;
  if (field == kDay) value.Day = number;
  if (field == kYear) value.Year = number;
}

void DATE_OBJECT::CommitDateTimeField() {
  if (!AreRefreshHandlersPatched()) CLOCK_FIELDS_OBJECT::CommitDateTimeField();
}

void DATE_OBJECT::StepField(EFI_TIME& value, bool up) {
  up ? IncrementDateField(value) : DecrementDateField(value);
}

void DATE_OBJECT::StepAroundRange(EFI_TIME& value, bool up) const {
  const auto [first, last] = kRanges[selected_field_];
  SetField(value, selected_field_, StepAround(GetField(value, selected_field_), up, first, last));
}

void DATE_OBJECT::IncrementDateField(EFI_TIME& value) const {
  StepAroundRange(value, /*up=*/true);
  if (WriteTime(value)) return;
  value.Day = 1;
  if (WriteTime(value)) return;
  --value.Year;
  WriteTime(value);
}

void DATE_OBJECT::DecrementDateField(EFI_TIME& value) const {
  StepAroundRange(value, /*up=*/false);
  for (; !WriteTime(value); --value.Day) {
    if (value.Day > kDaysOfShortestMonth) continue;
    ++value.Year;
    WriteTime(value);
    return;
  }
}
