#include "toolkit/containers/slide_panel_container.h"

#include "toolkit/core/navigation.h"

namespace {

constexpr uint32_t kSlideMilliseconds = 400;
// Tells the panel's own slide from the transitions that it has as a page.
constexpr uint32_t kSlideId = 1;

}  // namespace

CSlidePanelContainer::CSlidePanelContainer(CWidget* parent)
    : CPageContainer(parent), slide_(*this, kSlideMilliseconds, EaseInCubic, kSlideId) {}

void CSlidePanelContainer::Slide(PixelPoint start, PixelPoint end, PixelPoint final_position) {
  slide_start_ = start;
  slide_end_ = end;
  final_position_ = final_position;
  slide_.Start();
}

void CSlidePanelContainer::OnNotify(WidgetMessage message) {
  if (message == WidgetMessage::kFocusIn) return RecordFocusTrailAndMark();
  const std::optional<Direction> direction = message == WidgetMessage::kNavTab
                                                 ? Direction::kForward
                                                 : DirectionOf(NavigationKeyFor(message));
  if (direction) FocusNeighbour(*direction, true);
}

void CSlidePanelContainer::OnProgress(uint32_t id, double fraction) {
  if (id != kSlideId) return CPageContainer::OnProgress(id, fraction);
  GetWidget()->SetPosition(Interpolate(slide_start_, slide_end_, fraction));
}

void CSlidePanelContainer::OnFinished(uint32_t id) {
  if (id != kSlideId) return CPageContainer::OnFinished(id);
  GetWidget()->SetPosition(final_position_);
}
