#pragma once

#include "toolkit/core/control.h"
#include "toolkit/input/flick_scroller.h"

// A viewport in which a content widget can be dragged and flicked. One that scrolls only
// vertically also shows a thin scroll bar.
class CScrollView final : public CControl {
 public:
  CScrollView(CWidget* parent, DragAxes axes);

  // `content` is a child of this control's widget; a negative position scrolls it.
  void SetContent(CWidget* content);
  CWidget* GetContent() const { return content_.get(); }
  // In the widget's coordinates; empty when there is no scroll bar.
  PixelRect GetThumb() const;

  void Paint(SkCanvas& canvas) override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnWidthChanged() override { UpdateRange(Axis::kHorizontal); }
  void OnHeightChanged() override { UpdateRange(Axis::kVertical); }
  void OnNotify(WidgetMessage message) override;

 private:
  void UpdateRange(Axis axis);
  void FollowContentSize(Axis axis, int& known_size);

  CFlickScroller scroller_;
  WeakWidget content_;
  int content_width_ = 0;
  int content_height_ = 0;
  PixelRect painted_thumb_;
};
