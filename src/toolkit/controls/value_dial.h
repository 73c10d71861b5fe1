#pragma once

#include <array>

#include "toolkit/core/base_control.h"
#include "toolkit/values/value_record.h"

class CTextLabel;

// A round gauge, 200 pixels across, for a 16-bit value from 0 to 900. Angles run clockwise from
// three o'clock, and a needle's picture points up.
class CValueDial final : public CBaseControl {
 public:
  explicit CValueDial(CWidget* parent);

  CTextLabel* GetLabel() const { return label_; }
  int GetNeedleAngle() const { return needles_[0]->GetRotation(); }

  void ApplyAttributes(AttributeList attributes) override;
  // Only the display base of a signed kind's range is used. The page model binds the record
  // before the kind, so the base is taken when either arrives.
  void SetValueRecord(ValueRecord record) override;
  void SetValueKind(ValueType kind) override;
  void SetData(ValueData data) override;
  CWidget* GetContentWidget() override { return GetWidget(); }
  void Paint(SkCanvas& canvas) override;
  bool PaintsNothing() const override { return false; }
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  void FollowContent(Axis axis);
  void PaintTick(SkCanvas& canvas, int angle) const;
  void TakeDisplayBase();

  std::array<CWidget*, 2> needles_;
  CTextLabel* label_;
  std::array<PictureSource, 3> pictures_;  // The face, then the needles.
  int start_angle_ = 0;
  int sweep_ = 0;
  DisplayBase base_ = DisplayBase::kSignedDecimal;
};
