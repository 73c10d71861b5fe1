// How a widget hands events and messages to its delegate.
#include "toolkit/core/control.h"
#include "toolkit/core/widget.h"

void CWidget::OnMessage(WidgetMessage message) {
  if (!delegate_) return;
  const KeepAlive hold(this);
  delegate_->OnNotify(message);
}

void CWidget::PostMessage(WidgetMessage message) {
  if (CControl* receiver = GetAncestorDelegate()) receiver->GetWidget()->OnMessage(message);
}

void CWidget::BroadcastMessage(WidgetMessage message) {
  const Ref<CWidget> hold(this);
  OnMessage(message);
  std::vector<WeakWidget> receivers;
  for (CWidget* child : Children()) receivers.emplace_back(child);
  for (const WeakWidget& receiver : receivers) {
    if (receiver) receiver->BroadcastMessage(message);
  }
}

bool CWidget::OnKey(KeyAction action) {
  if (!delegate_) return false;
  const KeepAlive hold(this);
  return delegate_->OnKey(action);
}

bool CWidget::OfferKeyToAncestors(KeyAction action) {
  for (WeakWidget ancestor = parent_; ancestor; ancestor = ancestor ? ancestor->parent_ : nullptr) {
    if (ancestor->OnKey(action)) return true;
  }
  return false;
}

void CWidget::OnFocusIn() {
  const KeepAlive hold(this);
  if (delegate_) delegate_->OnFocusIn();
}

void CWidget::OnFocusOut() {
  const KeepAlive hold(this);
  if (delegate_) delegate_->OnFocusOut();
}

void CWidget::OnTimer(uint64_t value) {
  const KeepAlive hold(this);
  if (delegate_) delegate_->OnTimer(value);
}

void CWidget::SendPointerEvent(PointerHandler handler, const PointerEvent& event) {
  if (!delegate_) return;
  const KeepAlive hold(this);
  (delegate_.get()->*handler)(event);
}

void CWidget::BubblePointerEvent(PointerHandler handler, const PointerEvent& event) {
  CControl* receiver = delegate_ ? delegate_.get() : GetAncestorDelegate();
  if (receiver) receiver->GetWidget()->SendPointerEvent(handler, event);
}

void CWidget::OnPointerDown(const PointerEvent& event) {
  BubblePointerEvent(&CControl::OnPointerDown, event);
}

void CWidget::OnPointerUp(const PointerEvent& event) {
  BubblePointerEvent(&CControl::OnPointerUp, event);
}

void CWidget::OnPointerReleasedElsewhere(const PointerEvent& event) {
  BubblePointerEvent(&CControl::OnPointerReleasedElsewhere, event);
}

void CWidget::OnPointerEnter(const PointerEvent& event) {
  BubblePointerEvent(&CControl::OnPointerEnter, event);
}

void CWidget::OnPointerLeave(const PointerEvent& event) {
  BubblePointerEvent(&CControl::OnPointerLeave, event);
}

void CWidget::OnClick(const PointerEvent& event) { SendPointerEvent(&CControl::OnClick, event); }

void CWidget::OnMiddleButtonDown(const PointerEvent& event) {
  SendPointerEvent(&CControl::OnMiddleButtonDown, event);
}

void CWidget::OnPointerDrag(const PointerEvent& event) {
  SendPointerEvent(&CControl::OnPointerDrag, event);
}
