/*
 * Moves the focus along a row of entries and scrolls so that the newly focused one is in view.
 * Keys arrive through OnKey, and left and right messages from inner widgets are turned into the
 * same keys by OnNotify. MoveFocus then picks the neighbour of the widget last recorded by
 * kFocusIn.
 */
#include "toolkit/containers/horizontal_list_container.h"

#include <utility>

#include "toolkit/core/navigation.h"
#include "toolkit/core/screen_scale.h"
#include "toolkit/layouts/stack_layout.h"

CHorizontalListContainer::CHorizontalListContainer(CWidget* parent)
    : CScrollingContainer(parent, DragAxes::kBoth),
      layout_(Strip()->SetLayout(std::make_unique<CStackLayout>(Axis::kHorizontal))) {
  SetClassTag(kClassTag);
  Strip()->SetAutoSize(true);
}

void CHorizontalListContainer::ApplyAttributes(AttributeList attributes) {
  CScrollingContainer::ApplyAttributes(attributes);
  for (const AttributeListEntry& attribute : attributes) {
    if (attribute.Id() == AttributeId::kActivateOnFocus) activate_on_focus_ = attribute.AsFlag();
    if (attribute.Id() == AttributeId::kNoWrap) no_wrap_ = attribute.AsFlag();
  }
  layout_->SetStartOffset(ScaledX(Style().layout.start_offset));
  layout_->SetItemSpacing(ScaledX(Style().layout.item_spacing));
  Strip()->Arrange();
}

bool CHorizontalListContainer::OnKey(KeyAction action) {
  if (const std::optional<Direction> direction = DirectionOf(action)) return MoveFocus(*direction);
  if (action == KeyAction::kHome) return FocusFirstEntry(Axis::kHorizontal);
  if (action == KeyAction::kEnd) return FocusLastEntry(Axis::kHorizontal);
  return false;
}

bool CHorizontalListContainer::MoveFocus(Direction direction) {
  WeakWidget next = FindNeighbour(direction);
  ScrollEdge edge = EdgeAhead(direction);
  if (!next && !no_wrap_) {
    next = FindWrappedNeighbour(direction);
    // Wrapping jumps against the direction of travel: forward from the last entry lands on the
    // first, which is revealed at the leading edge.
    edge = EdgeAhead(Opposite(direction));
  }
  if (!next) {
    // A setup page hands the key straight back to its list.
    if (no_wrap_ && direction == Direction::kBackward && !std::exchange(passing_left_up_, true)) {
      // The message can come back as a key while it is still being sent. The flag is set by then,
      // so the inner call returns false instead of sending it again.
      PassUp(WidgetMessage::kNavLeft);
      passing_left_up_ = false;
    }
    return false;
  }

  Reveal(next.get(), Axis::kHorizontal, edge, ScaledX(Style().layout.item_spacing));
  Focus(next.get());
  // The weak reference is tested again, as taking the focus may have destroyed the widget.
  if (activate_on_focus_ && next) next->OnKey(KeyAction::kEnter);
  return true;
}

void CHorizontalListContainer::OnNotify(WidgetMessage message) {
  if (message == WidgetMessage::kNavLeft || message == WidgetMessage::kNavRight) {
    OnKey(NavigationKeyFor(message));
  } else if (message == WidgetMessage::kFocusIn) {
    RecordFocusTrailAndMark();
  } else {
    PassUp(message);
  }
}
