#include "tests/toolkit/controls/control_fixture.h"

ControlTest::ControlTest() {
  for (uint16_t id = 1; id <= 8; ++id) AddPicture(id);
}

void ControlTest::Bind(CBaseControl* control, ValueRecord record, ValueType kind, ValueData data) {
  control->SetValueRecord(std::move(record));
  control->SetValueKind(kind);
  control->SetData(std::move(data));
  control->SetState(ControlState::kNormal);
}

PixelPoint ControlTest::In(const CControl* control, int x, int y) {
  return {control->GetWidget()->GetAbsX() + x, control->GetWidget()->GetAbsY() + y};
}

Argb ControlTest::PixelIn(const CControl* control, int x, int y) {
  const PixelPoint at = In(control, x, y);
  return Pixel(at.x, at.y);
}

void ControlTest::NoteEventsOf(CBaseControl* control) {
  Listen(control, [this](OwnerEvent, void* parameter) {
    values_.push_back(parameter ? *static_cast<int16_t*>(parameter) : -1);
  });
}

std::vector<OwnerEvent> ControlTest::TakeEvents() {
  values_.clear();
  return std::exchange(events, {});
}

std::vector<int> ControlTest::TakeValues(OwnerEvent wanted) {
  std::vector<int> values;
  for (size_t i = 0; i < events.size(); ++i) {
    if (events[i] == wanted) values.push_back(values_[i]);
  }
  TakeEvents();
  return values;
}
