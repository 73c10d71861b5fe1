/*
 * Slides a panel in and out and lets its items take the focus while it is open. The pointer
 * handlers decide when to move, and StartSlide sets the direction, which OnProgress and OnFinished
 * then read from open_. Pointer events that come during a slide are ignored. rest_position_ is
 * filled at the first opening, before any slide starts, which is why the slide reads it without a
 * check.
 */
#include "toolkit/containers/horizontal_strip_container.h"

#include "toolkit/core/navigation.h"
#include "toolkit/core/screen_scale.h"
#include "toolkit/input/event_loop.h"
#include "toolkit/layouts/stack_layout.h"

namespace {

constexpr uint32_t kSlideMilliseconds = 700;
constexpr int kCornerSize = 20;

}  // namespace

CHorizontalStripContainer::CHorizontalStripContainer(CWidget* parent)
    : CInnerPanel(parent),
      layout_(Inner()->SetLayout(std::make_unique<CStackLayout>(Axis::kHorizontal))),
      slide_(*this, kSlideMilliseconds, EaseInCubic) {
  Inner()->SetVisible(false);
}

void CHorizontalStripContainer::ApplyAttributes(AttributeList attributes) {
  CInnerPanel::ApplyAttributes(attributes);
  const LayoutParameters& parameters = Style().layout;
  const bool vertical = parameters.direction == StackDirection::kVertical;
  const Axis axis = vertical ? Axis::kVertical : Axis::kHorizontal;
  // Any other direction leaves the layout's orientation as it is, while the offsets are scaled
  // horizontally.
  if (vertical || parameters.direction == StackDirection::kHorizontal)
    layout_->SetOrientation(axis);
  layout_->SetStartOffset(Scaled(axis, parameters.start_offset));
  layout_->SetItemSpacing(Scaled(axis, parameters.item_spacing));
  Style().picture[Look::kNormal].ShowAsBackgroundOn(Inner());
  Inner()->Arrange();
}

void CHorizontalStripContainer::OnPointerEnter(const PointerEvent& event) {
  // In a widget 300 wide the corner is x from 280 and y up to 20.
  const bool in_corner = event.x >= GetWidget()->GetWidth() - kCornerSize && event.y <= kCornerSize;
  if (slide_.IsRunning() || open_ || !in_corner) return;
  // Taken once, as later slides move the widget away from it.
  if (!rest_position_) rest_position_ = GetWidget()->GetPosition();
  StartSlide(true);
}

void CHorizontalStripContainer::OnPointerLeave(const PointerEvent& event) {
  if (slide_.IsRunning() || !open_) return;
  const CWidget* left = event.target ? event.target : GetWidget();
  // Leaving above, below or to the right keeps the strip open.
  if (event.x + left->GetAbsX() < rest_position_->x) StartSlide(false);
}

void CHorizontalStripContainer::StartSlide(bool open) {
  open_ = open;
  slide_.Start();
  SetChildrenFocusable(open);
}

void CHorizontalStripContainer::SetChildrenFocusable(bool focusable) {
  for (CWidget* child : Inner()->Children()) GetEventLoop().SetFocusable(child, focusable);
}

void CHorizontalStripContainer::OnProgress(uint32_t, double fraction) {
  const PixelPoint in = *rest_position_;
  const PixelPoint out{in.x + GetWidget()->GetWidth(), in.y};
  // With a resting x of 1000 and a width of 300, opening runs from 1300 to 1000 and closing from
  // 1000 to 1300.
  GetWidget()->SetPosition(open_ ? Interpolate(out, in, fraction) : Interpolate(in, out, fraction));
  SetShown(true);
}

void CHorizontalStripContainer::OnFinished(uint32_t) {
  // A closed strip is also put back at rest, to wait there hidden.
  GetWidget()->SetPosition(*rest_position_);
  if (open_) return;
  SetShown(false);
  // The items stopped being focusable when the slide began, so the focus may need a new holder.
  GetEventLoop().EnsureFocus();
}

void CHorizontalStripContainer::SetShown(bool shown) {
  for (CWidget* widget : {GetWidget(), Inner()}) {
    if (widget->IsVisible() != shown) widget->SetVisible(shown);
  }
}

bool CHorizontalStripContainer::OnKey(KeyAction action) {
  if (action != KeyAction::kUp && action != KeyAction::kDown) return false;
  return FocusNeighbour(*DirectionOf(action), false);
}

void CHorizontalStripContainer::OnNotify(WidgetMessage message) {
  if (message == WidgetMessage::kNavUp || message == WidgetMessage::kNavDown) {
    OnKey(NavigationKeyFor(message));
  } else if (message == WidgetMessage::kFocusIn) {
    RecordFocusTrail();
  } else {
    PassUp(message);
  }
}
