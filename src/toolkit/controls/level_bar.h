#pragma once

#include "toolkit/core/base_control.h"

// A bar that fills its frame in proportion to a value.
class CLevelBar final : public CBaseControl {
 public:
  explicit CLevelBar(CWidget* parent);

  // A maximum of 0 means 100. A value above the maximum is not held back.
  void SetLevel(uint32_t value, uint32_t maximum);

  void ApplyAttributes(AttributeList attributes) override;
  // The first 32 bits are a percentage.
  void SetData(ValueData data) override;
  CWidget* GetContentWidget() override { return GetWidget(); }
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  CWidget* bar_;
};
