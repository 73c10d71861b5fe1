#pragma once

#include "platform/protocols/fan_record.h"
#include "toolkit/core/base_control.h"

class CFanCurveLayout;

// The editor of a fan's curve. Its five children are the points; in the manual profile the inner
// three can be dragged, and the end of a drag is reported as kActivated. In the other profiles it
// only draws their curves.
class CFanCurveContainer final : public CBaseControl {
 public:
  explicit CFanCurveContainer(CWidget* parent);

  FanProfile GetProfile() const { return profile_; }
  void SetFanCurveMode(FanProfile profile);

  // The copy made from kCurveRecord, in pixels. Its manual curve is the one last saved.
  FanRecord& Record() { return record_; }
  // Taken from kCurveRecord; SaveCurve writes the last two back into Record().
  uint32_t GetFanId() const { return fan_id_; }
  FanDrive GetControlMode() const { return control_mode_; }
  void SetControlMode(FanDrive mode) { control_mode_ = mode; }
  bool IsFanOff() const { return fan_off_; }
  void SetFanOff(bool off);
  // Whether a drag has ended since the manual curve was saved.
  bool IsModified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }

  // The margin around the chart, which is half a point.
  PixelPoint GetPlotOffset() const { return plot_offset_; }

  FanCurve GetPointPositions() const;
  void SetPointPositions(const FanCurve& curve);
  void SaveCurve();
  // Puts the points back on the saved curve; only in the manual profile.
  void RestoreCurve();
  // Has the curve saved when it is next drawn.
  void RequestSnapshot() { snapshot_requested_ = true; }

  void ApplyAttributes(AttributeList attributes) override;
  CWidget* GetContentWidget() override { return plot_; }
  void Paint(SkCanvas& canvas) override;
  bool PaintsNothing() const override { return false; }
  void OnPointerUp(const PointerEvent& event) override;
  bool OnKey(KeyAction) override { return false; }
  void OnNotify(WidgetMessage message) override { GetWidget()->PostMessage(message); }
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  CWidget* plot_;
  CFanCurveLayout* layout_;
  PixelPoint plot_offset_;
  FanRecord record_{};
  FanProfile profile_ = FanProfile::kManual;
  uint32_t fan_id_ = 0;
  FanDrive control_mode_ = FanDrive::kDc;
  bool fan_off_ = false;
  bool modified_ = false;
  bool snapshot_requested_ = false;
};
