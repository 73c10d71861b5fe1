#include "toolkit/containers/slide_panel_container.h"

#include "toolkit/core/navigation.h"

void CSlidePanelContainer::OnNotify(WidgetMessage message) {
  if (message == WidgetMessage::kFocusIn) return RecordFocusTrailAndMark();
  const std::optional<Direction> direction = message == WidgetMessage::kNavTab
                                                 ? Direction::kForward
                                                 : DirectionOf(NavigationKeyFor(message));
  if (direction) FocusNeighbour(*direction, true);
}
