#pragma once

#include <optional>
#include <vector>

#include "toolkit/layouts/layout_manager.h"

// The plot, in pixels: 0 to 100 degrees across, and a duty of 100 to 0 per cent down.
inline constexpr int kFanPlotWidth = 495;
inline constexpr int kFanPlotHeight = 246;

// Makes the first five children draggable points of a curve. A dragged point keeps five degrees
// from its inner neighbours and pushes the others, so that the duty never falls as it gets warmer.
class CFanCurveLayout final : public ILayoutManager {
 public:
  const std::vector<CWidget*>& Points() const { return points_; }
  void SetDraggingEnabled(bool enabled) { dragging_enabled_ = enabled; }

  void Arrange(CWidget&) override {}
  void ChildAdded(CWidget& plot, CWidget& point) override;
  void ChildRemoved(CWidget& plot, CWidget& point) override;

 private:
  struct Placement {
    size_t index;
    int x;

    bool operator==(const Placement&) const = default;
  };

  void OnPointMoved(CWidget& plot, Axis axis);
  void DragPointX(size_t index);
  void DragPointY(const CWidget& plot, size_t index);
  std::optional<int> TemperatureLimitFor(size_t index) const;
  void PushPoints(size_t index, int direction);

  std::vector<CWidget*> points_;
  std::optional<Placement> settled_;  // Where DragPointX last left a point.
  bool dragging_enabled_ = true;
};
