#pragma once

#include "toolkit/core/control.h"

// Draws a line or a band in its widget's foreground colour.
class CShapeElement final : public CControl {
 public:
  enum class Kind {
    kEdgeLine = 0,  // Along the bottom or the right edge.
    kBand = 1,
    kFadeFromRight = 4,
    kFadeFromLeft = 5,
    kFadeFromCentre = 6,
  };

  CShapeElement(CWidget* parent, Kind kind, Axis axis = Axis::kHorizontal);

  void Paint(SkCanvas& canvas) override;

 private:
  Kind kind_;
  Axis axis_;
};
