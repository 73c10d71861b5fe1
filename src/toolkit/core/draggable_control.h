#pragma once

#include "toolkit/core/control.h"
#include "toolkit/input/drag_resizer.h"
#include "toolkit/input/drag_tracker.h"
#include "toolkit/input/flick_scroller.h"

// The framed box that a control paints by default. The widget's flags choose the passes.
struct BoxStyle {
  Argb fill = 0x80ffffff;
  Argb frame = 0xff404040;
  Argb shadow = kOpaqueBlack;
  int corner_radius = 5;
  int inset = 10;
};

// A control with a framed box, an inset content widget, and three ways to follow the pointer.
class CDraggableControl : public CControl {
 public:
  explicit CDraggableControl(CWidget* parent);

  CDraggableControl* AsDraggableControl() override { return this; }

  // The clipping child that holds a control's inner widgets. See also GetContentWidget, which
  // names the widget that other controls are put into.
  CWidget* Content() const { return content_; }
  PixelPoint ContentInset() const { return content_inset_; }
  void SetContentInset(PixelPoint inset);
  BoxStyle& Box() { return box_; }

  // When several are set, the first in this order applies.
  bool GetDragToMove() const { return drag_to_move_; }
  bool GetDragToResize() const { return drag_to_resize_; }
  bool GetFlickScrolling() const { return flick_scrolling_; }
  void SetDragToMove(bool on) { drag_to_move_ = on; }
  void SetDragToResize(bool on) { drag_to_resize_ = on; }
  void SetFlickScrolling(bool on) { flick_scrolling_ = on; }
  CDragTracker& DragTracker() { return drag_tracker_; }
  CDragResizer& DragResizer() { return drag_resizer_; }
  CFlickScroller& FlickScroller() { return flick_scroller_; }
  const DragState& GetDragState() const { return drag_tracker_.State(); }

  // Only the box. An override of Paint that draws more overrides PaintsNothing too.
  void Paint(SkCanvas& canvas) override;
  bool PaintsNothing() const override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  // The content widget follows, less twice the inset.
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  static constexpr int kDefaultContentInset = 30;

  CWidget* content_;
  PixelPoint content_inset_;
  BoxStyle box_;
  bool drag_to_move_ = false;
  bool drag_to_resize_ = false;
  bool flick_scrolling_ = false;
  CDragTracker drag_tracker_;
  CDragResizer drag_resizer_;
  CFlickScroller flick_scroller_;
};

// The widget's delegate when that is such a control, else null.
inline CDraggableControl* DraggableOf(const CWidget& widget) {
  return widget.GetDelegate() ? widget.GetDelegate()->AsDraggableControl() : nullptr;
}
