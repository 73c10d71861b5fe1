#include "text_ui/browser/controls/time_control.h"

#include "text_ui/screen/drawing.h"

namespace {

struct TimeField {
  uint8_t EFI_TIME::*member;
  unsigned last;
};

constexpr TimeField kFields[] = {
    {&EFI_TIME::Hour, 23}, {&EFI_TIME::Minute, 59}, {&EFI_TIME::Second, 59}};

}  // namespace

EFI_STATUS TIME_OBJECT::DrawContents() {
  if (!editing_) shown_ = ReadTime();
  DrawPrompt(PromptColors());
  DrawString(ValueColumn(), row_, u"[  :  :  ]", PlainColors());
  DrawFields(ValueColumn() + 1, shown_);
  return EFI_SUCCESS;
}

unsigned TIME_OBJECT::GetField(const EFI_TIME& value, size_t field) const {
  return value.*kFields[field].member;
}

void TIME_OBJECT::SetField(EFI_TIME& value, size_t field, unsigned number) const {
  value.*kFields[field].member = number;
}

void TIME_OBJECT::StepField(EFI_TIME& value, bool up) {
  up ? IncrementTimeField(value) : DecrementTimeField(value);
  WriteTime(value);
  shown_ = value;
}

// A field wraps round on its own and carries nothing into its neighbour.
void TIME_OBJECT::IncrementTimeField(EFI_TIME& value) const {
  const TimeField& field = kFields[selected_field_];
  value.*field.member = StepAround(value.*field.member, true, 0, field.last);
}

void TIME_OBJECT::DecrementTimeField(EFI_TIME& value) const {
  const TimeField& field = kFields[selected_field_];
  value.*field.member = StepAround(value.*field.member, false, 0, field.last);
}
