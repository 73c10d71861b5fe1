#include "toolkit/core/base_control.h"

#include "toolkit/core/navigation.h"
#include "toolkit/input/event_loop.h"
#include "toolkit/input/mouse_cursor.h"

namespace {

constexpr uint32_t kScrollMilliseconds = 100;
constexpr BoxStyle kPlainBox{.fill = kNoColor, .frame = kNoColor, .corner_radius = 0, .inset = 3};

int DistanceToEdge(const CWidget* child, const CWidget* viewport, int gap, Axis axis,
                   ScrollEdge edge) {
  return edge == ScrollEdge::kLeading ? viewport->GetAbsStart(axis) + gap - child->GetAbsStart(axis)
                                      : viewport->GetAbsEnd(axis) - gap - child->GetAbsEnd(axis);
}

}  // namespace

CBaseControl::CBaseControl(CWidget* parent)
    : CDraggableControl(parent), scroll_animation_(*this, kScrollMilliseconds, EaseInCubic) {
  SetContentInset({0, 0});
  Box() = kPlainBox;
  GetWidget()->SetPointerTarget(true);
  GetWidget()->SetDrawFill(false);
  GetWidget()->SetDrawBorder(false);
}

void CBaseControl::ApplyAttributes(AttributeList attributes) {
  style_.ForgetBuffers();
  for (const AttributeListEntry& attribute : attributes) {
    style_.Apply(attribute, GetWidget());
    ApplyWidgetAttribute(attribute);
  }
}

void CBaseControl::ApplyWidgetAttribute(const AttributeListEntry& attribute) {
  CWidget& widget = *GetWidget();
  switch (attribute.Id()) {
    case AttributeId::kX:
      return widget.SetX(attribute.AsInt());
    case AttributeId::kY:
      return widget.SetY(attribute.AsInt());
    case AttributeId::kWidth:
      return widget.SetWidth(attribute.AsInt());
    case AttributeId::kHeight:
      return widget.SetHeight(attribute.AsInt());
    case AttributeId::kTextColor:
      return widget.SetForegroundColor(attribute.AsColor());
    case AttributeId::kBackgroundColor:
      return widget.SetBackgroundColor(attribute.AsColor());
    case AttributeId::kHMargin:
      widget.SetHMargin(attribute.AsInt());
      Content()->SetHMargin(attribute.AsInt());
      return Content()->SetX(attribute.AsInt());
    case AttributeId::kVMargin:
      widget.SetVMargin(attribute.AsInt());
      Content()->SetVMargin(attribute.AsInt());
      return Content()->SetY(attribute.AsInt());
    case AttributeId::kAlpha:
      return widget.SetAlpha(attribute.AsByte());
    case AttributeId::kAutoSizeHeight:
      return widget.SetAutoSizeHeight(attribute.AsFlag());
    case AttributeId::kAutoSizeWidth:
      return widget.SetAutoSizeWidth(attribute.AsFlag());
    case AttributeId::kAutoSize:
      return widget.SetAutoSize(attribute.AsFlag());
    case AttributeId::kFocusable:
      return widget.SetFocusable(attribute.AsFlag());
    case AttributeId::kTrailMarking:
      return widget.SetTracksMarked(attribute.AsFlag());
    case AttributeId::kBoxFill:
      return widget.SetDrawFill(attribute.AsFlag());
    case AttributeId::kBoxFrame:
      return widget.SetDrawBorder(attribute.AsFlag());
    case AttributeId::kBoxShadow:
      return widget.SetDrawShadow(attribute.AsFlag());
    case AttributeId::kKeysToNeighbour:
      return widget.SetKeysToNeighbour(attribute.AsFlag());
    default:
      return;
  }
}

void CBaseControl::SetNormalImageRef(const EFI_GUID& guid, uint16_t id) {
  style_.picture[Look::kNormal].Set(guid, id);
}

void CBaseControl::SetFocusImageRef(const EFI_GUID& guid, uint16_t id) {
  style_.picture[Look::kFocused].Set(guid, id);
}

void CBaseControl::SetHoverImageRef(const EFI_GUID& guid, uint16_t id) {
  style_.picture[Look::kHover].Set(guid, id);
}

bool CBaseControl::CanNotifyOwner() const {
  return callback_ && callback_user_ && GetWidget()->IsFocusable();
}

void CBaseControl::SendOwnerEvent(OwnerEvent event, void* parameter) {
  if (!callback_) return;
  const KeepAlive hold(GetWidget());
  // A copy, because the owner may replace the callback while it runs.
  const OwnerCallback callback = callback_;
  callback(callback_user_, event, parameter);
}

void CBaseControl::FireActivate() {
  if (CanNotifyOwner()) SendOwnerEvent(OwnerEvent::kActivated);
}

void CBaseControl::SetState(ControlState state) {
  state_ = state;
  GetWidget()->SetVisible(state != ControlState::kHidden);
  GetWidget()->SetEnabled(IsActive());
}

void CBaseControl::RefreshFocusable() {
  if (GetWidget()->IsFocusable()) GetEventLoop().SetFocusable(GetWidget(), IsActive());
}

Look CBaseControl::CurrentLook() const {
  if (state_ == ControlState::kDisabled) return Look::kDisabled;
  if (hovered_) return focused_ ? Look::kHoverFocused : Look::kHover;
  return focused_ ? Look::kFocused : Look::kNormal;
}

void CBaseControl::UpdateVisualState() {
  const auto take = [this](Argb& in_use, Argb wanted) {
    if (wanted == kNoColor || wanted == in_use) return;
    in_use = wanted;
    GetWidget()->QueueRedraw();
  };
  take(Box().frame, style_.frame[CurrentLook()]);
  take(Box().fill, style_.fill[CurrentLook()]);
}

void CBaseControl::ScrollChildIntoView(CWidget* moved, const CWidget* child,
                                       const CWidget* viewport, int gap, Axis axis,
                                       ScrollEdge edge) {
  scrolled_widget_ = moved;
  scroll_start_ = scroll_end_ = moved->GetPosition();
  (axis == Axis::kHorizontal ? scroll_end_.x : scroll_end_.y) +=
      DistanceToEdge(child, viewport, gap, axis, edge);
  scroll_animation_.Start();
}

void CBaseControl::ScrollChildIntoViewY(CWidget* moved, const CWidget* child,
                                        const CWidget* viewport, int gap, ScrollEdge edge) {
  StopScrolling();
  moved->SetY(moved->GetY() + DistanceToEdge(child, viewport, gap, Axis::kVertical, edge));
}

void CBaseControl::OnProgress(uint32_t, double fraction) {
  const PixelPoint position = Interpolate(scroll_start_, scroll_end_, fraction);
  if (scrolled_widget_ && scrolled_widget_->GetPosition() != position) {
    scrolled_widget_->SetPosition(position);
  }
}

void CBaseControl::OnPointerEnter(const PointerEvent&) {
  if (hovered_) return;
  hovered_ = true;
  GetWidget()->PostMessage(WidgetMessage::kPointerEnter);
  if (CanNotifyOwner()) SetCursorShape(CursorShape::kHand);
}

void CBaseControl::OnPointerLeave(const PointerEvent&) {
  hovered_ = false;
  GetWidget()->PostMessage(WidgetMessage::kPointerLeave);
  if (CanNotifyOwner()) SetCursorShape(CursorShape::kArrow);
}

bool CBaseControl::OnKey(KeyAction action) {
  const std::optional<WidgetMessage> message = NavigationMessageFor(action);
  if (message) GetWidget()->PostMessage(*message);
  return message.has_value();
}

void CBaseControl::OnFocusIn() {
  focused_ = true;
  gFocusTrailWidget = GetWidget();
  GetWidget()->PostMessage(WidgetMessage::kFocusIn);
}

void CBaseControl::OnFocusOut() {
  focused_ = false;
  GetWidget()->PostMessage(WidgetMessage::kFocusOut);
}

void CBaseControl::OnNotify(WidgetMessage message) {
  if (message == WidgetMessage::kRevealFocus || message == WidgetMessage::kFocusIn ||
      message == WidgetMessage::kFocusOut) {
    GetWidget()->PostMessage(message);
  }
}

char16_t CBaseControl::GetKeyChar() { return GetEventLoop().CurrentKey().Key.UnicodeChar; }

uint16_t CBaseControl::GetKeyScanCode() { return GetEventLoop().CurrentKey().Key.ScanCode; }
