#include "toolkit/input/flick_scroller.h"

#include <algorithm>
#include <cstdlib>

#include "toolkit/core/widget.h"

namespace {

constexpr double kDeceleration = 1400;  // Pixels per second squared.
constexpr double kShortestGlideSeconds = 0.5;
constexpr int kMillisecondsPerSecond = 1000;
// Two moves read in quick succession can claim any speed; this keeps the sums within an int.
constexpr double kFastestFlick = 100'000;

int WholeVelocity(double velocity) {
  return static_cast<int>(std::clamp(velocity, -kFastestFlick, kFastestFlick));
}

double SecondsToStop(int velocity) { return std::abs(velocity) / kDeceleration; }

int RestPosition(int start, int velocity, int snap_step) {
  const int end = static_cast<int>(start + velocity * SecondsToStop(velocity) / 2);
  if (snap_step == 0) return end;
  const int step = velocity < 0 ? -snap_step : snap_step;
  return step * ((end + step / 2) / step);
}

}  // namespace

CFlickScroller::CFlickScroller() : glide_(*this, 0, EaseOutQuad) {}

void CFlickScroller::OnPress() {
  StopGlide();
  tracker_.OnPress();
}

void CFlickScroller::OnRelease() {
  tracker_.OnRelease();
  const int vx = WholeVelocity(tracker_.State().release_velocity.x);
  const int vy = WholeVelocity(tracker_.State().release_velocity.y);
  const bool moving = (vx != 0 && tracker_.GetAxes() != DragAxes::kY) ||
                      (vy != 0 && tracker_.GetAxes() != DragAxes::kX);
  if (!moving || !tracker_.GetTarget()) return;

  glide_start_ = tracker_.GetTarget()->GetPosition();
  glide_end_ = {RestPosition(glide_start_.x, vx, snap_step_.x),
                RestPosition(glide_start_.y, vy, snap_step_.y)};
  const double seconds = std::max({SecondsToStop(vx), SecondsToStop(vy), kShortestGlideSeconds});
  glide_.SetDuration(static_cast<uint32_t>(seconds * kMillisecondsPerSecond));
  glide_.Start();
}

void CFlickScroller::OnProgress(uint32_t, double fraction) {
  const PixelPoint position = Interpolate(glide_start_, glide_end_, fraction);
  const CWidget* target = tracker_.GetTarget();
  if (!target) return;
  if (tracker_.Reachable(position) != target->GetPosition()) {
    tracker_.MoveTargetTo(position);
  } else if (tracker_.Reachable(glide_end_) == target->GetPosition()) {
    // Held at a limit, it would only keep the keys from scrolling.
    StopGlide();
  }
}
