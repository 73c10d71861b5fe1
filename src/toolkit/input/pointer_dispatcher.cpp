#include "toolkit/input/pointer_dispatcher.h"

#include <cstdlib>
#include <utility>

#include "platform/heap_places.h"
#include "toolkit/core/widget.h"
#include "toolkit/input/event_loop.h"
#include "toolkit/input/mouse_cursor.h"

namespace {

constexpr int kClickTolerance = 20;

// Does nothing when the receiver has been removed, as it may have been by the event before.
void Send(const WeakWidget& receiver, void (CWidget::*handler)(const PointerEvent&), PixelPoint at,
          const WeakWidget& target) {
  if (!receiver) return;
  const Ref<CWidget> hold(target.get());
  (receiver.get()->*handler)(
      {at.x - receiver->GetAbsX(), at.y - receiver->GetAbsY(), target.get()});
}

CPointerDispatcher* CreateDispatcher() {
  const ScopedKeptHeap kept_heap;  // Made once, kept for good.
  auto* dispatcher = new CPointerDispatcher;
  GetEventLoop().AddPointerListener(dispatcher);
  GetEventLoop().AddKeyListener(&dispatcher->FocusList());
  return dispatcher;
}

}  // namespace

CPointerDispatcher& GetPointerDispatcher() {
  static CPointerDispatcher* const dispatcher = CreateDispatcher();
  return *dispatcher;
}

void CPointerDispatcher::PushRoot(CWidget* root) {
  const ScopedKeptHeap kept_heap;  // The list of roots outlives the screen.
  roots_.emplace_back(root);
}

void CPointerDispatcher::PopRoot() {
  if (!roots_.empty()) roots_.pop_back();
}

CWidget* CPointerDispatcher::HitTest(PixelPoint at) const {
  CWidget* root = GetRoot();
  return root ? root->ChildAtPoint(at.x, at.y, true) : nullptr;
}

void CPointerDispatcher::OnMove(PixelPoint at) {
  press_point_ = kNoPress;
  const WeakWidget hit = HitTest(at);
  LeaveUnlessUnder(hit, at);
  if (pressed_) {
    Send(pressed_, &CWidget::OnPointerDrag, at, hit);
  } else {
    hovered_ = hit;
    Send(hit, &CWidget::OnPointerEnter, at, hit);
  }
}

// A drag goes on with what it holds, and is followed by the moves that it makes.
void CPointerDispatcher::FollowStillPointer(PixelPoint at) {
  if (pressed_) return;
  const WeakWidget hit = HitTest(at);
  if (hovered_.get() == hit.get()) return;
  LeaveUnlessUnder(hit, at);
  hovered_ = hit;
  Send(hit, &CWidget::OnPointerEnter, at, hit);
}

void CPointerDispatcher::LeaveUnlessUnder(const WeakWidget& hit, PixelPoint at) {
  if (hovered_.get() == hit.get()) return;
  const WeakWidget left = std::exchange(hovered_, nullptr);
  Send(left, &CWidget::OnPointerLeave, at, left);
  // A control that was removed or disabled under the pointer cannot take its hand back.
  SetCursorShape(CursorShape::kArrow);
}

void CPointerDispatcher::OnLeftDown(PixelPoint at) {
  const WeakWidget hit = HitTest(at);
  if (!hit) return;
  pressed_ = hit;
  press_point_ = at;
  Send(hit, &CWidget::OnPointerDown, at, hit);
}

void CPointerDispatcher::OnLeftUp(PixelPoint at) {
  EndPress(at, std::abs(at.x - press_point_.x) <= kClickTolerance &&
                   std::abs(at.y - press_point_.y) <= kClickTolerance);
}

void CPointerDispatcher::CancelPress() { EndPress({0, 0}, false); }

void CPointerDispatcher::EndPress(PixelPoint at, bool click) {
  press_point_ = kNoPress;
  const WeakWidget pressed = std::exchange(pressed_, nullptr);
  if (!pressed) return;

  const WeakWidget hit = HitTest(at);
  const WeakWidget focused = focus_list_.GetFocusedWidget();
  const bool focus_is_elsewhere = focused && focused.get() != pressed.get();
  if (focus_is_elsewhere) {
    const Ref<CWidget> hold(hit.get());
    const PixelRect origin = hit ? hit->GetBounds() : PixelRect{};
    focused->OnPointerReleasedElsewhere({at.x - origin.left, at.y - origin.top, hit.get()});
  }
  Send(pressed, &CWidget::OnPointerUp, at, hit);
  if (!click) return;
  if (focus_is_elsewhere) focus_list_.SetFocus(pressed.get());
  Send(pressed, &CWidget::OnClick, at, hit);
}

void CPointerDispatcher::OnRightDown(PixelPoint at) {
  const CWidget* root = GetRoot();
  if (root) PressSilently({at.x - root->GetAbsX(), at.y - root->GetAbsY()});
}

// No widget reacts to these buttons, but the one under the pointer hears the moves that follow as
// drags, until the next left release.
void CPointerDispatcher::PressSilently(PixelPoint at) {
  if (CWidget* hit = HitTest(at)) pressed_ = hit;
}

void CPointerDispatcher::OnMiddleDown(PixelPoint at) {
  const WeakWidget hit = HitTest(at);
  Send(hit, &CWidget::OnMiddleButtonDown, at, hit);
}

void CPointerDispatcher::OnKeyAction(KeyAction action) {
  if (key_target_) key_target_->OnKey(action);
}
