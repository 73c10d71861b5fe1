#include "front_end/dialogs/date_time_dialog.h"

#include <algorithm>

#include "front_end/page_model/node_updates.h"
#include "front_end/page_model/show_page.h"
#include "platform/uefi/services.h"
#include "resources/pages/date_time_dialog.h"
#include "support/days_in_month.h"

namespace {

using namespace date_time_dialog;

constexpr int kFirstYear = 1998;
constexpr int kLastYear = 2097;

// An edit box refuses what lies outside its field's limits.
struct Field {
  NodeId node;
  uint8_t EFI_TIME::*part;  // Null for the year, which is wider.
  uint16_t minimum;
  uint16_t maximum;
};

constexpr Field kFields[] = {
    {kYear, nullptr, 1970, 2999},        {kMonth, &EFI_TIME::Month, 1, 12},
    {kDay, &EFI_TIME::Day, 1, 31},       {kHour, &EFI_TIME::Hour, 0, 23},
    {kMinute, &EFI_TIME::Minute, 0, 59}, {kSecond, &EFI_TIME::Second, 0, 59},
};

NodePtr page;
EFI_TIME shown_time;
bool follows_clock = false;

void KeepInCalendar(EFI_TIME& time) {
  time.Year = std::clamp<int>(time.Year, kFirstYear, kLastYear);
  time.Month = std::clamp<int>(time.Month, 1, 12);
  time.Day = std::clamp<int>(time.Day, 1, DaysInMonth(time.Year, time.Month));
  if (time.Hour > 23) time.Hour = 0;
  if (time.Minute > 59) time.Minute = 0;
  if (time.Second > 59) time.Second = 0;
}

class FieldItem final : public PageModelItem {
 public:
  explicit FieldItem(const Field& field) : field_(field) {}

  std::optional<ValueRecord> BuildNodeOptions() override {
    const uint16_t maximum =
        field_.node == kDay ? DaysInMonth(shown_time.Year, shown_time.Month) : field_.maximum;
    return NumberRange{field_.minimum, maximum, 1};
  }

  std::optional<ItemValue> GetItemText() override {
    const int16_t value = field_.part ? shown_time.*field_.part : shown_time.Year;
    return ItemValue{ValueType::kInt16, MakeValue(value)};
  }

  void OnEditing() override { follows_clock = false; }

  void OnActivated(const void* number) override {
    const uint64_t value = *static_cast<const uint64_t*>(number);
    if (field_.part) {
      shown_time.*field_.part = value;
    } else {
      shown_time.Year = value;
    }
    KeepInCalendar(shown_time);
    RefreshSubtree(*page);
  }

 private:
  const Field& field_;
};

class RootItem final : public PageModelItem {
 public:
  void OnEscape() override { ReturnToCurrentPage(); }

  void OnTick() override {
    if (!follows_clock) return;
    gRT->GetTime(&shown_time, nullptr);
    RefreshSubtree(*page);
  }
};

void BuildDateTimePage() {
  page = BuildPage(kPage);
  page->SetItem<RootItem>();
  for (const Field& field : kFields) FindNodeById(*page, field.node)->SetItem<FieldItem>(field);
}

}  // namespace

void OpenDateTimeDialog() {
  follows_clock = true;
  gRT->GetTime(&shown_time, nullptr);
  BuildDateTimePage();
  ShowPage(page.get());
}

void SaveDateTime() {
  gRT->SetTime(&shown_time);
  ReturnToCurrentPage();
}
