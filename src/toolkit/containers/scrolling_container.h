#pragma once

#include "toolkit/containers/container.h"

class CScrollView;

// A container whose children lie on a strip that scrolls inside the content widget.
class CScrollingContainer : public CContainer {
 public:
  // The scrolled strip; its position is the scroll position.
  CWidget* GetContentWidget() override { return strip_; }
  CWidget* GetViewport() const { return Content(); }
  CScrollView* GetScrollView() const { return scroll_view_; }

  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  CScrollingContainer(CWidget* parent, DragAxes axes);

  CWidget* Strip() const { return strip_; }
  // Whether that edge of the widget lies beyond the same edge of the viewport.
  bool SticksOut(const CWidget* widget, Axis axis, ScrollEdge edge) const;
  // Scrolls, over 100 ms, when the widget is on the strip and sticks out at that edge.
  void Reveal(const CWidget* widget, Axis axis, ScrollEdge edge, int gap);
  // Home and End: focus an end of the whole focus order and reveal that end of the strip.
  bool FocusFirstEntry(Axis axis);
  bool FocusLastEntry(Axis axis);

 private:
  void FitToViewport(Axis axis);

  CScrollView* scroll_view_;
  CWidget* strip_;
};
