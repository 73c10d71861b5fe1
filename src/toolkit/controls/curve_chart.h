#pragma once

#include <span>
#include <vector>

#include "platform/protocols/fan_record.h"
#include "toolkit/core/base_control.h"
#include "toolkit/timing/callback_timer.h"

// What kChartRecord points at.
struct ChartRecord {
  bool shows_fan_curve = false;
  uint16_t sample_scale = 0;  // The sample that reaches the top; without one no history is drawn.
};

// Draws either the curve of a fan's profile or a filled history with one sample for each pixel of
// its width. With kTickPeriod it reports kTick, so that its owner can take samples.
class CCurveChart final : public CBaseControl {
 public:
  explicit CCurveChart(CWidget* parent) : CBaseControl(parent) {}

  // Its curves are in pixels.
  void SetFanRecord(const FanRecord& record);
  // Moves the history one place to the left.
  void AppendSample(uint16_t sample);
  std::span<const uint16_t> Samples() const { return samples_; }

  void ApplyAttributes(AttributeList attributes) override;
  CWidget* GetContentWidget() override { return GetWidget(); }
  void Paint(SkCanvas& canvas) override;
  bool PaintsNothing() const override { return false; }

 private:
  void ApplyOwnAttribute(const AttributeListEntry& attribute);
  void PaintFanCurve(SkCanvas& canvas) const;
  void PaintHistory(SkCanvas& canvas) const;

  ChartRecord chart_;
  FanRecord fan_{};
  std::vector<uint16_t> samples_;
  PixelPoint plot_offset_;
  Argb curve_color_ = kAccentColor;
  CallbackTimer timer_;
};
