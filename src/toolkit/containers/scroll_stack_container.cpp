#include "toolkit/containers/scroll_stack_container.h"

#include <vector>

#include "toolkit/containers/scroll_view.h"
#include "toolkit/core/navigation.h"
#include "toolkit/core/screen_scale.h"
#include "toolkit/input/event_loop.h"
#include "toolkit/layouts/scroll_stack_layout.h"

CScrollStackContainer::CScrollStackContainer(CWidget* parent)
    : CScrollingContainer(parent, DragAxes::kBoth),
      layout_(Strip()->SetLayout(std::make_unique<CScrollStackLayout>())) {
  Strip()->AddListener(WIDGET_NOTIFY_LAYOUT, [this] { FollowExtent(); });
}

Axis CScrollStackContainer::StackAxis() const {
  return Style().layout.direction == StackDirection::kVertical ? Axis::kVertical
                                                               : Axis::kHorizontal;
}

bool CScrollStackContainer::HasDirection() const {
  const StackDirection direction = Style().layout.direction;
  return direction == StackDirection::kVertical || direction == StackDirection::kHorizontal;
}

void CScrollStackContainer::ApplyAttributes(AttributeList attributes) {
  CScrollingContainer::ApplyAttributes(attributes);
  if (HasDirection()) SetUpStack();
  Strip()->Arrange();
  FollowExtent();
}

void CScrollStackContainer::SetUpStack() {
  const LayoutParameters& parameters = Style().layout;
  const Axis axis = StackAxis();
  layout_->SetOrientation(axis);
  layout_->SetStartOffset(Scaled(axis, parameters.start_offset));
  layout_->SetItemSpacing(Scaled(axis, parameters.item_spacing));

  const Axis across = axis == Axis::kVertical ? Axis::kHorizontal : Axis::kVertical;
  for (CWidget* widget : {GetViewport(), GetScrollView()->GetWidget(), Strip()}) {
    widget->SetSize(axis, GetWidget()->GetSize(axis));
    widget->SetSize(across, GetWidget()->GetSize(across) + parameters.cross_extra);
  }
}

void CScrollStackContainer::FollowExtent() {
  if (HasDirection() && Strip()->GetSize(StackAxis()) != layout_->GetExtent()) {
    Strip()->SetSize(StackAxis(), layout_->GetExtent());
  }
}

void CScrollStackContainer::OnWidthChanged() {
  CContainer::OnWidthChanged();
  GetScrollView()->GetWidget()->SetWidth(GetViewport()->GetWidth());
}

void CScrollStackContainer::OnHeightChanged() {
  CContainer::OnHeightChanged();
  GetScrollView()->GetWidget()->SetHeight(GetViewport()->GetHeight());
}

void CScrollStackContainer::SetChildIds(std::span<const uint16_t> ids) {
  for (CWidget* child : Strip()->Children()) {
    if (ids.empty()) return;
    child->SetId(ids.front());
    ids = ids.subspan(1);
  }
}

void CScrollStackContainer::SetValueRecord(ValueRecord record) {
  if (const auto* list = std::get_if<IdList>(&record)) SetChildIds(list->ids);
  CScrollingContainer::SetValueRecord(std::move(record));
}

void CScrollStackContainer::SetData(ValueData data) {
  std::vector<uint16_t> ids(data.size() / sizeof(uint16_t));
  for (size_t i = 0; i < ids.size(); ++i) {
    ids[i] = ReadValue<uint16_t>(ValueView(data).subspan(i * sizeof(uint16_t)));
  }
  SetChildIds(ids);
  CScrollingContainer::SetData(std::move(data));
}

void CScrollStackContainer::ResetScroll() {
  StopScrolling();
  Strip()->Arrange();
  Strip()->SetPosition({0, 0});
}

void CScrollStackContainer::OnPointerUp(const PointerEvent&) {
  if (!Strip()->GetFirstChild()) return;
  layout_->Drop();
  const std::vector<CWidget*> order = layout_->ComputeOrder(*Strip());
  Strip()->ReorderChildren(order);
  Strip()->Arrange();
  GetEventLoop().FocusListMoveRun(order);

  std::vector<uint16_t> ids;
  ids.reserve(order.size());
  for (const CWidget* child : order) ids.push_back(static_cast<uint16_t>(child->GetId()));
  if (GetCallbackUser()) SendOwnerEvent(OwnerEvent::kActivated, ids.data());
}

bool CScrollStackContainer::OnKey(KeyAction action) {
  if (const std::optional<Direction> direction = DirectionOf(action)) {
    MoveFocus(*direction);
    return true;
  }
  if (action == KeyAction::kHome) return FocusFirstEntry(StackAxis());
  if (action == KeyAction::kEnd) return FocusLastEntry(StackAxis());
  return false;
}

void CScrollStackContainer::MoveFocus(Direction direction) {
  CWidget* next = FindNeighbour(direction);
  if (!next) {
    return PassUp(direction == Direction::kForward ? WidgetMessage::kNavDown
                                                   : WidgetMessage::kNavUp);
  }
  if (HasDirection()) {
    Reveal(next, StackAxis(), EdgeAhead(direction),
           Scaled(StackAxis(), Style().layout.item_spacing));
  }
  Focus(next);
}

void CScrollStackContainer::OnNotify(WidgetMessage message) {
  if (message == WidgetMessage::kFocusIn) return RecordFocusTrailAndMark();
  if (message == WidgetMessage::kFocusOut) return;

  const KeyAction key = NavigationKeyFor(message);
  const bool sideways = key == KeyAction::kLeft || key == KeyAction::kRight;
  const bool upright = !sideways && key != KeyAction::kNone && key != KeyAction::kTab;
  if (StackAxis() == Axis::kVertical ? upright : sideways) {
    OnKey(key);
  } else {
    PassUp(message);
  }
}
