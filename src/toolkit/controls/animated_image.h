#pragma once

#include "toolkit/controls/layered_control.h"

// A picture that changes with a transition: the new one slides in from the right while the old one
// fades, or grows from the left edge. A click is reported as kActivated.
class CAnimatedImage final : public CLayeredControl {
 public:
  explicit CAnimatedImage(CWidget* parent);

  // Shows another picture of the package at once, and keeps the present one for a transition.
  void SetImageId(uint16_t id);
  // Plays the last change of picture. A transition that is under way is finished first.
  void StartTransition();
  void SetGrowMode(bool grow) { grow_ = grow; }

  void ApplyAttributes(AttributeList attributes) override;
  CWidget* GetContentWidget() override { return GetWidget(); }
  void UpdateVisualState() override;
  void OnClick(const PointerEvent& event) override;
  void OnProgress(uint32_t id, double fraction) override;
  void OnFinished(uint32_t id) override;

 private:
  CWidget* NewPicture() const { return LowerLayer(); }
  CWidget* OldPicture() const { return UpperLayer(); }

  CAnimation transition_;
  bool grow_ = false;
  int final_x_ = 0;
  int final_width_ = 0;
};
