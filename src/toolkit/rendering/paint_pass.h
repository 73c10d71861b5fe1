#pragma once

#include "toolkit/core/geometry.h"

class CSurface;
class CWidget;

// The compositing of one area, into the screen's picture or into a widget's snapshot.
struct PaintPass {
  CSurface& target;
  PixelRect extent;  // What the whole target shows, in screen coordinates.
  PixelRect area;    // The part of it that is painted; the canvas is clipped to it.
  const CWidget* snapshot_owner = nullptr;  // Its alpha is applied later, to the snapshot.
  bool rotated = false;  // The canvas is turned, so bounds do not tell what reaches the area.
  bool needs_whole_extent = false;  // A widget blurs its backdrop, which cannot be done in part.
};
