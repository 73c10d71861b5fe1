#pragma once

#include <array>

#include "front_end/fans/fan_records.h"
#include "front_end/page_model/item.h"

// The item of the easy mode's temperature chart, whose ticks keep the page's readings alive: one
// sensor on each tick, and a sample for the chart on every fourth.
class LiveReadingsItem final : public PageModelItem {
 public:
  // While the page is being built.
  void BuildEasyFanRows();

  // Reads everything once, so that the page never comes up without values.
  void Start();

  void UpdateFanSpinners(bool run);
  void OnTick() override;

 private:
  void ReadSensor(size_t row);
  void SampleTemperature();

  std::array<uint64_t, kFanCount> fan_speeds_{};
  size_t cursor_ = 0;
};
