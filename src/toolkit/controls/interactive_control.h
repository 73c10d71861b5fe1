#pragma once

#include "toolkit/core/base_control.h"

class CTextLabel;

// A control whose look follows its state, the pointer and the focus. It ignores the pointer while
// it is disabled or hidden.
class CInteractiveControl : public CBaseControl {
 public:
  using CBaseControl::CBaseControl;

  void SetState(ControlState state) override;
  void OnPointerEnter(const PointerEvent& event) override { BeginHover(event); }
  void OnPointerLeave(const PointerEvent& event) override { EndHover(event); }
  void OnFocusIn() override;
  void OnFocusOut() override;

 protected:
  // Both update the look, and return false when the event was ignored.
  bool BeginHover(const PointerEvent& event);
  bool EndHover(const PointerEvent& event);
  // Enter is sent on every move, so a control can follow the pointer into and out of a zone that
  // has a look of its own. Returns whether the hover or `in_zone` changed.
  bool TrackHoverZone(const PointerEvent& event, const PixelRect& zone, bool& in_zone);

  // OnKey for a control that Enter activates.
  bool ActivateOnEnter(KeyAction action);
  // Sends the event with a pointer to `value` when CanNotifyOwner.
  void NotifyOwner(OwnerEvent event, uint32_t value);

  // Makes the background that the widget already has the normal one, unless another was given.
  void AdoptBackground();
  // Shows the look's background. Only the normal look can take a background away.
  void ShowBackground(Look look);
  // Lets the content widget, and the label unless it sizes itself, follow the widget's size.
  void ResizeLabel(const CTextLabel& label, Axis axis);
  // Sizes the widget to the label along the axes on which the label sizes itself.
  void FitToLabel(const CTextLabel& label, bool collapse_when_empty);
  int InsetAlong(Axis axis) const;
};
