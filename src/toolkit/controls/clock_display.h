#pragma once

#include "toolkit/controls/interactive_control.h"
#include "toolkit/timing/callback_timer.h"

class CTextButton;

// The running date, weekday and time, with a small button. A click or Enter is reported as
// kActivated.
class CClockDisplay final : public CInteractiveControl {
 public:
  explicit CClockDisplay(CWidget* parent);

  void ApplyAttributes(AttributeList attributes) override;
  void SetState(ControlState state) override;
  CWidget* GetContentWidget() override;
  void Activate() override { FireActivate(); }
  void UpdateVisualState() override;
  void OnClick(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKey(KeyAction action) override { return ActivateOnEnter(action); }

 private:
  void OnTick();
  void ShowIconNamedBy(AttributeId id);
  void PlaceLabels();

  CTextLabel* date_;
  CTextLabel* time_;
  CTextLabel* weekday_;
  CTextButton* button_;
  CallbackTimer timer_;
};
