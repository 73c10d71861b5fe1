#pragma once

#include <utility>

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
  // What a reveal at the leading edge aligns, and with which gap: the widget, or, for a widget of
  // the first item shown, the strip itself with none, so that the strip comes back to where it
  // rests when first shown rather than a gap or an inset of the widget away from it.
  std::pair<const CWidget*, int> LeadingTarget(const CWidget* widget, int gap) const;
  // Home and End: focus an end of the whole focus order and reveal that end of the strip.
  bool FocusFirstEntry(Axis axis);
  bool FocusLastEntry(Axis axis);

 private:
  void FitToViewport(Axis axis);

  CScrollView* scroll_view_;
  CWidget* strip_;
};
