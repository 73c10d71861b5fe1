#pragma once

#include "toolkit/core/base_control.h"

// A divider: a thin band in the text colour across the middle of its area.
class CShapeControl final : public CBaseControl {
 public:
  explicit CShapeControl(CWidget* parent);

  void ApplyAttributes(AttributeList attributes) override;
  CWidget* GetContentWidget() override { return band_; }
  void OnXChanged() override { band_->SetX(0); }
  void OnYChanged() override { band_->SetY(Content()->GetHeight() / 2); }
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  CWidget* band_;
};
