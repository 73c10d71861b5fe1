#pragma once

#include "toolkit/controls/state_image.h"

// A toggle drawn from four pictures of one package: off (the normal id), on (the hover id), and
// each of them lit (the focused and the hover-focused id). Its owner hears kActivated and switches
// it.
class CLayeredImageButton final : public CStateImage {
 public:
  explicit CLayeredImageButton(CWidget* parent) : CStateImage(parent) {}

  bool IsOn() const { return on_; }
  // Shows at the next UpdateVisualState.
  void SetOn(bool on) { on_ = on; }

  void Activate() override;
  void UpdateVisualState() override;
  void OnClick(const PointerEvent& event) override;
  bool OnKey(KeyAction action) override { return ActivateOnEnter(action); }

 private:
  void ShowLayer(CWidget* layer, Look id_of);

  bool on_ = false;
};
