#pragma once

#include "toolkit/controls/interactive_control.h"

// A control made of two pictures, one over the other, that both fill it.
class CLayeredControl : public CInteractiveControl {
 public:
  CWidget* GetContentWidget() override { return lower_; }
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  explicit CLayeredControl(CWidget* parent);

  CWidget* LowerLayer() const { return lower_; }
  CWidget* UpperLayer() const { return upper_; }
  void ClearUpperLayer();

 private:
  CWidget* lower_;
  CWidget* upper_;
};
