#include "toolkit/containers/page_container.h"

#include <algorithm>
#include <vector>

#include "platform/heap_places.h"
#include "toolkit/core/root_control.h"
#include "toolkit/input/event_loop.h"

bool gTransitionIdle = true;

namespace {

constexpr uint32_t kTransitionMilliseconds = 400;

// Pages that may slide at once, with room to spare.
constexpr size_t kMostInTransition = 16;

std::vector<CPageContainer*>& Transitioning() {
  // With room for as many as move at once, so that it does not grow while the screen is shown.
  static auto* const pages = [] {
    const ScopedKeptHeap kept_heap;  // Made once, kept for good.
    auto* made = new std::vector<CPageContainer*>;
    made->reserve(kMostInTransition);
    return made;
  }();
  return *pages;
}

void Forget(CPageContainer* page) { std::erase(Transitioning(), page); }

}  // namespace

void FinishPageTransitions() {
  // Finishing takes each page off the list.
  for (CPageContainer* page : std::vector(Transitioning())) page->FinishTransition();
}

CPageContainer::CPageContainer(CWidget* parent)
    : CContainer(parent), transition_(*this, kTransitionMilliseconds, EaseInCubic) {
  SetClassTag(kClassTag);
}

CPageContainer::~CPageContainer() {
  if (transition_.IsRunning()) gTransitionIdle = true;
  Forget(this);
}

void CPageContainer::ApplyAttributes(AttributeList attributes) {
  CContainer::ApplyAttributes(attributes);
  for (const AttributeListEntry& attribute : attributes) {
    if (attribute.Id() == AttributeId::kNavMode) {
      nav_mode_ = attribute.AsEnum<NavMode>();
    } else if (attribute.Id() == AttributeId::kTickPeriod) {
      tick_timer_.Start(GetWidget(), attribute.AsByte(),
                        [this] { SendOwnerEvent(OwnerEvent::kTick); });
    } else if (attribute.Id() == AttributeId::kClipChildren) {
      Content()->SetClipChildren(true);
      GetWidget()->SetClipChildren(true);
    }
  }
}

bool CPageContainer::OnKey(KeyAction action) {
  if (offering_end_ && action == KeyAction::kEnd) return false;
  if (MoveFocusByKey(action)) return true;
  uint64_t handled = 0;
  SendOwnerEvent(OwnerEventForKey(action), &handled);
  return static_cast<uint8_t>(handled) != 0;
}

bool CPageContainer::MoveFocusByKey(KeyAction action) {
  CEventLoop& loop = GetEventLoop();
  switch (action) {
    case KeyAction::kLeft:
    case KeyAction::kUp:
      return Focus(loop.FocusListQuery(FocusQuery::kPreviousEnabled)) ||
             Focus(loop.FocusListQuery(FocusQuery::kLast));
    case KeyAction::kRight:
    case KeyAction::kDown:
    case KeyAction::kTab:
      return Focus(loop.FocusListQuery(FocusQuery::kNextEnabled)) ||
             Focus(loop.FocusListQuery(FocusQuery::kFirst));
    case KeyAction::kHome:
      loop.FocusFirstEnabled();
      return true;
    case KeyAction::kEnd:
      return FocusLastEntry();
    default:
      return false;
  }
}

// The containers around that entry then get the key, so that a list scrolls to it.
bool CPageContainer::FocusLastEntry() {
  const WeakWidget last = GetEventLoop().FocusListQuery(FocusQuery::kLastEnabled);
  if (!Focus(last.get())) return false;
  offering_end_ = true;
  if (last) last->OfferKeyToAncestors(KeyAction::kEnd);
  offering_end_ = false;
  return true;
}

void CPageContainer::OnNotify(WidgetMessage message) {
  if (!GetWidget()->GetParent()) return;
  if (nav_mode_ == NavMode::kTransparent) return PassUp(message);

  switch (message) {
    case WidgetMessage::kNavLeft:
      return Navigate(message, Direction::kBackward);
    case WidgetMessage::kNavRight:
      return Navigate(message, Direction::kForward);
    case WidgetMessage::kNavUp:
      return NavigateVertically(message, Direction::kBackward);
    case WidgetMessage::kNavDown:
      return NavigateVertically(message, Direction::kForward);
    case WidgetMessage::kNavTab:
      if (!IsRowWithTab()) return PassUp(message);
      FocusNeighbour(Direction::kForward, true);
      return;
    case WidgetMessage::kFocusIn:
      return IsRowWithTab() ? RecordFocusTrail() : RecordFocusTrailAndMark();
    case WidgetMessage::kPopupClosed:
      GetWidget()->QueueRedraw();
      return PassUp(message);
    default:
      return;
  }
}

void CPageContainer::Navigate(WidgetMessage message, Direction direction) {
  if (!FocusNeighbour(direction, Wraps()) && !Wraps() && nav_mode_ != NavMode::kClosedRow) {
    PassUp(message);
  }
}

void CPageContainer::NavigateVertically(WidgetMessage message, Direction direction) {
  const NavMode passes_this_way =
      direction == Direction::kForward ? NavMode::kRowPassDown : NavMode::kRowPassUp;
  if (nav_mode_ == NavMode::kWrap || nav_mode_ == NavMode::kPassAtEnds) {
    Navigate(message, direction);
  } else if (nav_mode_ == passes_this_way || nav_mode_ == NavMode::kRowPassVertical) {
    PassUp(message);
  }
}

bool CPageContainer::IsRowWithTab() const {
  return nav_mode_ == NavMode::kRowWithTab || nav_mode_ > NavMode::kTransparent;
}

bool CPageContainer::Wraps() const {
  if (IsRowWithTab()) return false;
  if (nav_mode_ != NavMode::kPassAtEnds && nav_mode_ != NavMode::kClosedRow) return true;
  // A whole page has nobody to pass the move on to.
  return GetRootControl() && GetWidget()->GetAncestorDelegate() == GetRootControl();
}

void CPageContainer::SlideIn() {
  if (!rest_position_) rest_position_ = GetWidget()->GetPosition();
  if (fade_out_) GetWidget()->SetVisible(true);
  // A click meant for the page that comes must not reach the one that goes.
  GetWidget()->SetPassesPointerThrough(fade_out_);
  transition_.Start();
  gTransitionIdle = false;
  if (!transition_.IsRunning()) return FinishTransition();
  if (std::ranges::find(Transitioning(), this) == Transitioning().end()) {
    Transitioning().push_back(this);
  }
}

// A transition starts slowly, so that its first steps often move the page by less than a pixel or
// fade it by less than a shade: then the page, which may fill most of the screen, is not painted
// again for nothing, nor is a key's frame made to wait for it.
void CPageContainer::OnProgress(uint32_t, double fraction) {
  CWidget& page = *GetWidget();
  if (fade_out_) {
    const auto alpha = static_cast<uint8_t>((1.0 - fraction) * kOpaqueAlpha);
    if (alpha != page.GetAlpha()) page.SetAlpha(alpha);
  } else if (rest_position_) {
    const PixelPoint start{rest_position_->x + page.GetWidth(), rest_position_->y};
    const PixelPoint position = Interpolate(start, *rest_position_, fraction);
    if (position != page.GetPosition()) page.SetPosition(position);
  }
}

void CPageContainer::OnFinished(uint32_t) { FinishTransition(); }

void CPageContainer::FinishTransition() {
  Forget(this);
  transition_.Stop();
  GetWidget()->SetPassesPointerThrough(false);
  if (fade_out_) {
    GetWidget()->SetAlpha(kOpaqueAlpha);
    GetWidget()->SetVisible(false);
    fade_out_ = false;
  } else if (rest_position_) {
    GetWidget()->SetPosition(*rest_position_);
  }
  gTransitionIdle = true;
}
