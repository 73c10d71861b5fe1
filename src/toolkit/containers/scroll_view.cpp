#include "toolkit/containers/scroll_view.h"

#include <algorithm>
#include <utility>

#include "SkCanvas.h"
#include "toolkit/core/navigation.h"
#include "toolkit/rendering/skia_rect.h"

namespace {

constexpr int kThumbInset = 10;  // From the right edge of the view to the thumb's left.
constexpr int kThumbWidth = 3;
constexpr int kVanishedThumbLength = 10;

}  // namespace

CScrollView::CScrollView(CWidget* parent, DragAxes axes) : CControl(parent) {
  scroller_.Tracker().SetAxes(axes);
  CWidget& view = *GetWidget();
  view.SetClipChildren(true);
  view.SetPointerTarget(true);
  view.SetHasContent(true);
  // Whenever the content moves or changes its size, the view's layout has changed.
  view.AddListener(WIDGET_NOTIFY_Y, [this] {
    if (GetThumb() != painted_thumb_) GetWidget()->QueueRedraw();
  });
}

void CScrollView::SetContent(CWidget* content) {
  content_ = content;
  scroller_.Tracker().SetTarget(content);
  const auto follow_size = [this] {
    FollowContentSize(Axis::kHorizontal, content_width_);
    FollowContentSize(Axis::kVertical, content_height_);
  };
  follow_size();
  content->AddListener(WIDGET_NOTIFY_WIDTH | WIDGET_NOTIFY_HEIGHT, follow_size);
}

// Content that shrinks is pulled back, or it could end up wholly scrolled out of the view.
void CScrollView::FollowContentSize(Axis axis, int& known_size) {
  UpdateRange(axis);
  const int size = content_->GetSize(axis);
  const bool shrank = size < std::exchange(known_size, size);
  const int farthest = std::min(GetWidget()->GetSize(axis) - size, 0);
  if (shrank && content_->GetPosition(axis) < farthest) content_->SetPosition(axis, farthest);
}

void CScrollView::UpdateRange(Axis axis) {
  if (!content_) return;
  scroller_.Tracker().SetRange(
      axis, {.minimum = GetWidget()->GetSize(axis) - content_->GetSize(axis), .maximum = 0});
}

PixelRect CScrollView::GetThumb() const {
  const int view = GetWidget()->GetHeight();
  const int content = content_ ? content_->GetHeight() : 0;
  if (scroller_.Tracker().GetAxes() != DragAxes::kY || view <= 0 || content <= view) return {};

  int length = view - (content - view) * view / content;
  if (length == 0) length = kVanishedThumbLength;
  const int top = std::min(-(content_->GetY() * view / content), view - length);
  return PixelRect::FromSize(GetWidget()->GetWidth() - kThumbInset, top, kThumbWidth, length);
}

void CScrollView::Paint(SkCanvas& canvas) {
  painted_thumb_ = GetThumb();
  SkPaint paint;
  paint.setColor(kOpaqueWhite);
  if (!painted_thumb_.IsEmpty()) canvas.drawRect(ToSkRect(painted_thumb_), paint);
}

void CScrollView::OnPointerDown(const PointerEvent& event) {
  // A press that has bubbled up still counts from the widget that was hit.
  const CWidget& view = *GetWidget();
  const CWidget& hit = event.target ? *event.target : view;
  const PixelRect grip = GetThumb().Moved(1, 1);
  scroller_.Tracker().SetProportionalReverse(
      grip.Contains(event.x + view.GetOffsetXOf(hit), event.y + view.GetOffsetYOf(hit)));
  scroller_.OnPress();
}

void CScrollView::OnPointerUp(const PointerEvent& event) {
  scroller_.OnRelease();
  CControl::OnPointerUp(event);
}

void CScrollView::OnNotify(WidgetMessage message) {
  if (NavigationKeyFor(message) != KeyAction::kNone ||
      message == WidgetMessage::kRestoreItemOrder || message == WidgetMessage::kRevealFocus ||
      message == WidgetMessage::kFocusIn || message == WidgetMessage::kFocusOut) {
    GetWidget()->PostMessage(message);
  }
}
