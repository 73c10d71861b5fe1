#include "toolkit/core/draggable_control.h"

#include "SkCanvas.h"
#include "toolkit/rendering/blur_filter.h"
#include "toolkit/rendering/skia_rect.h"

namespace {

// Keeps the blur of the shadow inside the widget.
constexpr int kShadowClearance = 2;

void DrawBox(SkCanvas& canvas, const SkRect& box, int corner_radius, SkPaint::Style style,
             Argb color, sk_sp<SkMaskFilter> blur = nullptr) {
  SkPaint paint;
  paint.setAntiAlias(true);
  paint.setStyle(style);
  paint.setStrokeWidth(1);
  paint.setColor(color);
  paint.setMaskFilter(std::move(blur));
  if (corner_radius > 0) {
    canvas.drawRoundRect(box, corner_radius, corner_radius, paint);
  } else {
    canvas.drawRect(box, paint);
  }
}

}  // namespace

CDraggableControl::CDraggableControl(CWidget* parent)
    : CControl(parent), content_(GetWidget()->CreateChild()) {
  drag_tracker_.SetTarget(GetWidget());
  drag_resizer_.SetTarget(GetWidget());
  flick_scroller_.Tracker().SetTarget(GetWidget());
  content_->SetClipChildren(true);
  SetContentInset({kDefaultContentInset, kDefaultContentInset});
  GetWidget()->SetHasContent(true);
}

void CDraggableControl::SetContentInset(PixelPoint inset) {
  content_inset_ = inset;
  content_->SetPosition(inset);
}

void CDraggableControl::Paint(SkCanvas& canvas) {
  const CWidget& widget = *GetWidget();
  const SkRect box =
      ToSkRect(PixelRect{0, 0, widget.GetWidth(), widget.GetHeight()}.Grown(-box_.inset));
  const int radius = box_.corner_radius;
  if (widget.GetDrawShadow()) {
    DrawBox(canvas, box, radius, SkPaint::kFill_Style, box_.shadow,
            MakeBlurFilter(BlurStyle::kOuter, box_.inset - kShadowClearance));
  }
  if (widget.GetDrawBorder()) DrawBox(canvas, box, radius, SkPaint::kStroke_Style, box_.frame);
  if (widget.GetDrawFill()) DrawBox(canvas, box, radius, SkPaint::kFill_Style, box_.fill);
}

bool CDraggableControl::PaintsNothing() const {
  const CWidget& widget = *GetWidget();
  return !widget.GetDrawShadow() && !widget.GetDrawBorder() && !widget.GetDrawFill();
}

void CDraggableControl::OnPointerDown(const PointerEvent& event) {
  if (drag_to_move_) {
    GetWidget()->BringToFront();
    drag_tracker_.OnPress();
  } else if (drag_to_resize_) {
    drag_resizer_.OnPress();
  } else if (flick_scrolling_) {
    flick_scroller_.OnPress();
  } else {
    CControl::OnPointerDown(event);
  }
}

void CDraggableControl::OnPointerUp(const PointerEvent& event) {
  if (drag_to_move_) {
    drag_tracker_.OnRelease();
    CControl::OnPointerUp(event);
  } else if (drag_to_resize_) {
    drag_resizer_.OnRelease();
  } else if (flick_scrolling_) {
    flick_scroller_.OnRelease();
  } else {
    CControl::OnPointerUp(event);
  }
}

void CDraggableControl::OnWidthChanged() {
  content_->SetWidth(GetWidget()->GetWidth() - 2 * content_inset_.x);
}

void CDraggableControl::OnHeightChanged() {
  content_->SetHeight(GetWidget()->GetHeight() - 2 * content_inset_.y);
}
