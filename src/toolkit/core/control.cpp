#include "toolkit/core/control.h"

namespace {

void Bubble(const CWidget* widget, void (CWidget::*handler)(const PointerEvent&),
            const PointerEvent& event) {
  if (CWidget* parent = widget->GetParent()) (parent->*handler)(event);
}

}  // namespace

CControl::CControl(CWidget* parent) : widget_(parent->CreateChild()) {
  widget_->delegate_.reset(this);
}

void CControl::OnPointerDown(const PointerEvent& event) {
  Bubble(widget_, &CWidget::OnPointerDown, event);
}

void CControl::OnPointerUp(const PointerEvent& event) {
  Bubble(widget_, &CWidget::OnPointerUp, event);
}

void CControl::OnPointerReleasedElsewhere(const PointerEvent& event) {
  Bubble(widget_, &CWidget::OnPointerReleasedElsewhere, event);
}

void CControl::OnClick(const PointerEvent& event) { Bubble(widget_, &CWidget::OnClick, event); }

void CControl::OnMiddleButtonDown(const PointerEvent& event) {
  Bubble(widget_, &CWidget::OnMiddleButtonDown, event);
}

void CControl::OnPointerEnter(const PointerEvent& event) {
  Bubble(widget_, &CWidget::OnPointerEnter, event);
}

void CControl::OnPointerLeave(const PointerEvent& event) {
  Bubble(widget_, &CWidget::OnPointerLeave, event);
}
