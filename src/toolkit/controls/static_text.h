#pragma once

#include "toolkit/controls/interactive_control.h"

// Shows a value as text, and can size itself to it. A click is reported as kTextClicked.
class CStaticText : public CInteractiveControl {
 public:
  explicit CStaticText(CWidget* parent);

  CTextLabel* GetLabel() const { return label_; }

  void ApplyAttributes(AttributeList attributes) override;
  // Without data the text stays.
  void SetData(ValueData data) override;
  CWidget* GetContentWidget() override;
  void UpdateVisualState() override;
  void OnClick(const PointerEvent& event) override;
  void OnWidthChanged() override { ResizeLabel(*label_, Axis::kHorizontal); }
  void OnHeightChanged() override { ResizeLabel(*label_, Axis::kVertical); }

 private:
  void FitToText();

  CTextLabel* label_;
  int minimum_height_ = 0;
};
