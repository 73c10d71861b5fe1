#include "front_end/advanced_mode/hardware_monitor.h"

#include <algorithm>
#include <array>
#include <span>

#include "front_end/page_model/items.h"
#include "front_end/page_model/node_updates.h"
#include "front_end/startup/pointer_device.h"
#include "front_end/system_info/system_info.h"
#include "resources/pages/advanced_frame.h"
#include "resources/strings/advanced_mode.h"

namespace {

using namespace advanced_frame;
using enum SystemInfoItem;

struct Reading {
  uint16_t label;
  SystemInfoItem item;
};

constexpr Reading kCpuReadings[] = {
    {StringId::kMonitorCpuFrequency, kCpuSpeed},   {StringId::kMonitorTemperature, kCpuTemperature},
    {StringId::kMonitorApuFrequency, kBaseClock},  {StringId::kMonitorRatio, kCpuRatio},
    {StringId::kMonitorCoreVoltage, kCoreVoltage},
};
constexpr Reading kMemoryReadings[] = {
    {StringId::kMonitorMemoryFrequency, kMemorySpeed},
    {StringId::kMonitorMemoryVoltage, kMemoryVoltage},
    {StringId::kMonitorCapacity, kMemorySize},
};
constexpr Reading kRailReadings[] = {
    {StringId::kMonitor12V, kRail12V},
    {StringId::kMonitor5V, kRail5V},
    {StringId::kMonitor3V3, kRail3V3},
};

// One on each tick, so that no turn of the loop waits for more than one sensor.
constexpr SystemInfoItem kRefreshOrder[] = {
    kCpuSpeed,      kCpuTemperature, kBaseClock, kCoreVoltage, kCpuRatio, kMemorySpeed,
    kMemoryVoltage, kMemorySize,     kRail12V,   kRail5V,      kRail3V3,
};

// What each reading of kRefreshOrder last showed. A monitor that is built again, after a boot that
// returned to the setup, shows these until its own turns have read the sensors anew. They lie in
// the driver's image, so that nothing of them is held in the pool through a boot.
// The longest reading is a label colour's escape and a value such as "12.096 V": a little over 20.
constexpr size_t kKeptReadingLength = 47;
struct KeptReading {
  std::array<char16_t, kKeptReadingLength> text;
  size_t length = 0;
};
std::array<KeptReading, std::size(kRefreshOrder)> gKeptReadings;

// Null for a reading that the turns do not read.
KeptReading* KeptReadingOf(SystemInfoItem item) {
  const auto* found = std::ranges::find(kRefreshOrder, item);
  return found == std::end(kRefreshOrder) ? nullptr
                                          : &gKeptReadings[found - std::begin(kRefreshOrder)];
}

void KeepReading(SystemInfoItem item, std::u16string_view text) {
  KeptReading* kept = KeptReadingOf(item);
  if (!kept) return;
  // One too long for the room is not kept: its start alone would be wrong.
  kept->length = text.size() <= kKeptReadingLength ? text.copy(kept->text.data(), text.size()) : 0;
}

class MonitorItem final : public PageModelItem {
 public:
  void AddGroup(uint16_t title, std::span<const Reading> readings) {
    PageModelNode& list = *FindNodeById(*node(), kMonitorList);
    if (!values_.empty()) AppendChildNode(list, WidgetType::kStateImage, kMonitorSeparator);
    AppendText(AppendChildNode(list, WidgetType::kPackPanel, kMonitorHeading), kMonitorGroupTitle,
               title);

    for (const Reading& reading : readings) {
      // Two stand side by side; an odd one out has the whole width.
      const bool wide = &reading == &readings.back() && readings.size() % 2 != 0;
      PageModelNode& pair =
          AppendChildNode(list, WidgetType::kPackPanel, wide ? kMonitorWidePair : kMonitorPair);
      AppendText(pair, wide ? kMonitorWideLabel : kMonitorLabel, reading.label);
      TextItem& value =
          AppendText(pair, wide ? kMonitorWideValue : kMonitorValue, StringId::kMonitorNoReading);
      if (const KeptReading* kept = KeptReadingOf(reading.item); kept && kept->length != 0) {
        value.SetText(std::u16string(kept->text.data(), kept->length));
      }
      values_.push_back({reading.item, &value});
    }
  }

  void OnTick() override {
    if (IsPointerBusy()) return;
    if (cursor_ == std::size(kRefreshOrder)) {
      RefreshSubtree(*node());
      cursor_ = 0;
    }
    Read(kRefreshOrder[cursor_++]);
  }

 private:
  struct ShownValue {
    SystemInfoItem item;
    TextItem* text;
  };

  static TextItem& AppendText(PageModelNode& parent, NodeId id, uint16_t string_id) {
    return AppendChildNode(parent, WidgetType::kStaticText, id).SetItem<TextItem>(string_id);
  }

  void Read(SystemInfoItem item) {
    const std::optional<SystemInfoText> reading = FormatSystemInfoItem(item);
    if (reading) KeepReading(item, reading->text);
    for (const ShownValue& value : values_) {
      if (reading && value.item == item) value.text->SetText(reading->text);
    }
  }

  std::vector<ShownValue> values_;
  size_t cursor_ = 0;
};

}  // namespace

void BuildHwMonitorPanel(PageModelNode& panel) {
  MonitorItem& monitor = panel.SetItem<MonitorItem>();
  monitor.AddGroup(StringId::kMonitorCpu, kCpuReadings);
  monitor.AddGroup(StringId::kMonitorMemory, kMemoryReadings);
  monitor.AddGroup(StringId::kMonitorVoltage, kRailReadings);
  ApplyPageAttributes(panel, kPage.attributes);
}
