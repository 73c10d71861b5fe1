#include "toolkit/input/drag_tracker.h"

#include <cstdlib>

#include "platform/hardware.h"
#include "toolkit/core/widget.h"
#include "toolkit/input/event_loop.h"
#include "toolkit/timing/clock.h"

namespace {

constexpr int kThumbTrackLength = 456;
// A drag that ends no farther than this from the press has no velocity.
constexpr int kFlickThreshold = 10;
constexpr double kSecondsPerNanosecond = 1e-9;
constexpr double kShortestSampleSeconds = 1e-3;

}  // namespace

void CDragTracker::OnPress() {
  state_ = {};
  if (!Begin()) return;
  state_.offset = {GetTarget()->GetAbsX() - PressPoint().x,
                   GetTarget()->GetAbsY() - PressPoint().y};
  state_.last_point = PressPoint();
  state_.last_time_stamp = ReadTimeStamp();
}

void CDragTracker::OnMove(PixelPoint at) {
  if (const CWidget* target = GetTarget(); target && IsActive()) {
    const int press_y = PressPoint().y;
    const int y = proportional_reverse_
                      ? press_y + target->GetHeight() * (press_y - at.y) / kThumbTrackLength
                      : at.y;
    const PixelRect origin = target->GetParent() ? target->GetParent()->GetBounds() : PixelRect{};
    MoveTargetTo({at.x + state_.offset.x - origin.left, y + state_.offset.y - origin.top});
  }
  Sample(at);
}

PixelPoint CDragTracker::Reachable(PixelPoint position) const {
  const auto reach = [this](Axis axis, int wanted) {
    return Follows(axis) ? Clamp(axis, wanted) : GetTarget()->GetPosition(axis);
  };
  return {reach(Axis::kHorizontal, position.x), reach(Axis::kVertical, position.y)};
}

void CDragTracker::MoveTargetTo(PixelPoint position) {
  if (GetTarget()) GetTarget()->SetPosition(Reachable(position));
}

void CDragTracker::Sample(PixelPoint at) {
  const uint64_t now = ReadTimeStamp();
  const uint64_t elapsed = TscToNanoseconds(now - state_.last_time_stamp);
  const double seconds = elapsed == 0 ? kShortestSampleSeconds : elapsed * kSecondsPerNanosecond;
  state_.samples[state_.sample_count++ % state_.samples.size()] = {
      (at.x - state_.last_point.x) / seconds, (at.y - state_.last_point.y) / seconds};
  state_.last_point = at;
  state_.last_time_stamp = now;
}

void CDragTracker::OnRelease() {
  const bool was_active = IsActive();
  End();
  state_.release_velocity = {};
  const PixelPoint at = GetEventLoop().PointerPosition();
  const bool went_far = std::abs(at.x - PressPoint().x) > kFlickThreshold ||
                        std::abs(at.y - PressPoint().y) > kFlickThreshold;
  if (!was_active || !went_far || state_.sample_count < state_.samples.size()) return;

  for (const Velocity& sample : state_.samples) {
    state_.release_velocity.x += sample.x / state_.samples.size();
    state_.release_velocity.y += sample.y / state_.samples.size();
  }
}
