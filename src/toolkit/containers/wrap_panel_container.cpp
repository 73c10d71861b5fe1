#include "toolkit/containers/wrap_panel_container.h"

#include "toolkit/input/event_loop.h"
#include "toolkit/layouts/wrap_layout.h"

CWrapPanelContainer::CWrapPanelContainer(CWidget* parent)
    : CInnerPanel(parent), layout_(Inner()->SetLayout(std::make_unique<CWrapLayout>())) {}

void CWrapPanelContainer::ApplyAttributes(AttributeList attributes) {
  CInnerPanel::ApplyAttributes(attributes);
  layout_->SetSpacing(LayoutSpacing::ScaledFrom(Style().layout));
  Inner()->Arrange();
}

void CWrapPanelContainer::OnPointerUp(const PointerEvent&) {
  layout_->Drop();
  GetEventLoop().FocusListMoveRun(CWrapLayout::ComputeOrder(*Inner()));
}

bool CWrapPanelContainer::OnKey(KeyAction action) {
  CEventLoop& loop = GetEventLoop();
  if (const std::optional<Direction> direction = DirectionOf(action)) {
    return Focus(loop.FocusListQuery(direction == Direction::kForward
                                         ? FocusQuery::kNextEnabled
                                         : FocusQuery::kPreviousEnabled));
  }
  if (action == KeyAction::kEnd) return Focus(loop.FocusListQuery(FocusQuery::kLastEnabled));
  if (action != KeyAction::kHome) return false;
  loop.FocusFirstEnabled();
  return true;
}
