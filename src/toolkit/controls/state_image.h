#pragma once

#include "toolkit/controls/layered_control.h"

// A picture or a coloured area, with an optional second picture over it while the pointer is there.
// One whose owner listens to it reports a click as kActivated; any other leaves the click to what
// holds it.
class CStateImage : public CLayeredControl {
 public:
  explicit CStateImage(CWidget* parent) : CLayeredControl(parent) {}

  void ApplyAttributes(AttributeList attributes) override;
  void UpdateVisualState() override;
  void OnClick(const PointerEvent& event) override;
};
