#pragma once

#include "toolkit/input/drag_tracker.h"
#include "toolkit/timing/animation.h"

// Drags its tracker's target and, when that is let go in motion, lets it glide to a stop.
class CFlickScroller final : private IAnimationSink {
 public:
  CFlickScroller();

  // Holds the target, the axes and the ranges.
  CDragTracker& Tracker() { return tracker_; }
  const CDragTracker& Tracker() const { return tracker_; }
  // A glide ends on a multiple of the step; 0 lets it end anywhere.
  void SetSnapStep(PixelPoint step) { snap_step_ = step; }

  void OnPress();
  void OnRelease();
  void StopGlide() { glide_.Stop(); }

 private:
  void OnProgress(uint32_t id, double fraction) override;

  CDragTracker tracker_;
  CAnimation glide_;
  PixelPoint snap_step_;
  PixelPoint glide_start_;
  PixelPoint glide_end_;
};
