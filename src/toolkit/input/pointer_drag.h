#pragma once

#include <optional>

#include "platform/heap_places.h"
#include "toolkit/core/weak_widget.h"
#include "toolkit/input/pointer_listener.h"

enum class DragAxes { kX, kY, kBoth };

// Where the two contradict each other, the maximum holds.
struct DragRange {
  std::optional<int> minimum;
  std::optional<int> maximum;

  int Clamp(int value) const;
};

// What moving and resizing share: a target, and hearing the pointer from press to release.
class PointerDrag : public IPointerListener {
 public:
  PointerDrag(const PointerDrag&) = delete;
  PointerDrag& operator=(const PointerDrag&) = delete;

  CWidget* GetTarget() const { return target_.get(); }
  void SetTarget(CWidget* target) {
    const ScopedKeptHeap kept_heap;  // A link made here outlives the screen.
    target_ = target;
  }
  DragAxes GetAxes() const { return axes_; }
  void SetAxes(DragAxes axes) { axes_ = axes; }
  // Limits the target's position, or its size, along one axis.
  void SetRange(Axis axis, DragRange range);
  bool IsActive() const { return active_; }

  void CancelPress() override { End(); }

 protected:
  PointerDrag() = default;
  ~PointerDrag() { End(); }

  // False when there is no target.
  bool Begin();
  void End();
  PixelPoint PressPoint() const { return press_point_; }
  bool Follows(Axis axis) const;
  int Clamp(Axis axis, int value) const;

 private:
  WeakWidget target_;
  DragAxes axes_ = DragAxes::kBoth;
  DragRange x_range_;
  DragRange y_range_;
  PixelPoint press_point_;
  bool active_ = false;
};
