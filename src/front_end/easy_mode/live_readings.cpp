/*
 * Feeds the easy mode's fan rows, voltage and temperatures from the board's sensors. Start reads
 * everything at once, and OnTick then spreads the same work over the ticks, moving cursor_ through
 * kSensors. ReadSensor leaves the fan speeds in fan_speeds_, from which UpdateFanSpinners later
 * sets picture and pace, so a speed must be read before the spinners are updated. The rows must
 * have been built and the page shown before either runs.
 */
#include "front_end/easy_mode/live_readings.h"

#include "front_end/page_model/items.h"
#include "front_end/page_model/node.h"
#include "front_end/system_info/sensors.h"
#include "front_end/system_info/system_info.h"
#include "resources/pages/easy_mode.h"
#include "resources/strings/easy_mode.h"
#include "toolkit/controls/busy_spinner.h"
#include "toolkit/controls/curve_chart.h"

namespace {

using namespace easy_mode;

// The fans come first.
constexpr SystemInfoItem kSensors[] = {SystemInfoItem::kCpuFan, SystemInfoItem::kChassisFan,
                                       SystemInfoItem::kCoreVoltage,
                                       SystemInfoItem::kBoardTemperature};
constexpr NodeId kOtherValues[] = {kVoltageValue, kBoardTemperatureValue};
constexpr uint16_t kFanLabels[kFanCount] = {StringId::kEasyCpuFan, StringId::kEasyChassisFan};

constexpr uint64_t kFastFanRpm = 1000;

PageModelNode& OnPage(const PageModelItem& item, NodeId id) {
  return *FindNodeById(PageOf(*item.node()), id);
}

PageModelNode& InFanRow(const PageModelItem& item, size_t fan, NodeId id) {
  // Both rows use the same ids for their parts, so the search starts in the row of the fan, found
  // by its position, and not on the whole page.
  return *FindNodeById(*OnPage(item, kFanRows).children()[fan], id);
}

}  // namespace

void LiveReadingsItem::BuildEasyFanRows() {
  // The rows are appended in the order of kFanLabels, which has to match the fans at the front of
  // kSensors.
  for (const uint16_t label : kFanLabels) {
    PageModelNode& row = AppendChildNode(OnPage(*this, kFanRows), WidgetType::kPage, kFanRow);
    AppendChildNode(row, WidgetType::kBusySpinner, kFanSpinner);
    AppendChildNode(row, WidgetType::kStaticText, kFanLabel).SetItem<TextItem>(label);
    AppendChildNode(row, WidgetType::kStaticText, kFanValue)
        .SetItem<TextItem>(StringId::kEasyNoReading);
    ApplyPageAttributes(row, kPage.attributes);
  }
}

void LiveReadingsItem::Start() {
  for (size_t row = 0; row < std::size(kSensors); ++row) ReadSensor(row);
  UpdateFanSpinners(true);
  SampleTemperature();
}

void LiveReadingsItem::UpdateFanSpinners(bool run) {
  for (size_t fan = 0; fan < kFanCount; ++fan) {
    CBusySpinner& spinner = *InFanRow(*this, fan, kFanSpinner).control<CBusySpinner>();
    // At 0 rpm the spinner stands still with the stopped picture, at 999 it turns at the ten-frame
    // pace, and from 1000 on at the six-frame pace.
    const uint64_t rpm = fan_speeds_[fan];
    const bool spins = run && rpm != 0;
    spinner.SetAlternativePicture(rpm == 0 ? kStoppedFanPicture : 0);
    if (spins)
      spinner.SetStyle(rpm < kFastFanRpm ? CBusySpinner::Pace::kTenFrames
                                         : CBusySpinner::Pace::kSixFrames);
    // Run is called only when the state changes, so a spinner that already turns is left to go on.
    if (spins != spinner.IsRunning()) spinner.Run(spins);
    spinner.GetWidget()->QueueRedraw();
  }
}

void LiveReadingsItem::OnTick() {
  ReadSensor(cursor_);
  // The cursor goes 0, 1, 2, 3 and back to 0. Both fans have been read anew by the time it wraps,
  // and only then are the spinners and the chart updated.
  cursor_ = (cursor_ + 1) % std::size(kSensors);
  if (cursor_ != 0) return;
  UpdateFanSpinners(true);
  SampleTemperature();
}

void LiveReadingsItem::ReadSensor(size_t row) {
  std::optional<SystemInfoText> reading = FormatSystemInfoItem(kSensors[row]);
  // A sensor without a reading keeps its last text, and a fan its last speed.
  if (!reading) return;
  const bool is_fan = row < kFanCount;
  if (is_fan) fan_speeds_[row] = reading->rpm;
  // Rows after the fans count from 0 in kOtherValues: with two fans, row 2 is the voltage.
  SetNodeText(
      is_fan ? InFanRow(*this, row, kFanValue) : OnPage(*this, kOtherValues[row - kFanCount]),
      std::move(reading->text));
}

void LiveReadingsItem::SampleTemperature() {
  CCurveChart& chart = *node()->control<CCurveChart>();
  chart.AppendSample(ReadBoardSensor(SensorChannel::kCpuDegrees));
  chart.GetWidget()->QueueRedraw();
  if (auto reading = FormatSystemInfoItem(SystemInfoItem::kCpuTemperature))
    SetNodeText(OnPage(*this, kTemperatureValue), std::move(reading->text));
}
