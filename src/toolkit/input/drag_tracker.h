#pragma once

#include <array>
#include <cstdint>

#include "toolkit/input/pointer_drag.h"

// In pixels per second.
struct Velocity {
  double x = 0;
  double y = 0;
};

struct DragState {
  PixelPoint offset;  // From the press point to the target's corner.
  PixelPoint last_point;
  uint64_t last_time_stamp = 0;
  std::array<Velocity, 5> samples{};
  uint32_t sample_count = 0;
  Velocity release_velocity;  // Zero unless the drag was long and far enough.
};

// Moves its target with the pointer, and measures how fast it was let go.
class CDragTracker final : public PointerDrag {
 public:
  // Both take the position from the event loop.
  void OnPress();
  void OnRelease();
  void OnMove(PixelPoint at) override;

  // As near to the position as the target, which must be set, gets along its axes and in its
  // ranges.
  PixelPoint Reachable(PixelPoint position) const;
  void MoveTargetTo(PixelPoint position);
  // Dragging a scroll bar's thumb: the target moves against the pointer, scaled by its height.
  void SetProportionalReverse(bool reverse) { proportional_reverse_ = reverse; }
  const DragState& State() const { return state_; }

 private:
  void Sample(PixelPoint at);

  DragState state_;
  bool proportional_reverse_ = false;
};
