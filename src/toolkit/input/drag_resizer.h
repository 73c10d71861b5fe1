#pragma once

#include "toolkit/input/pointer_drag.h"

// Resizes its target by as much as the pointer has moved since the press.
class CDragResizer final : public PointerDrag {
 public:
  void OnPress();
  void OnRelease() { End(); }
  void OnMove(PixelPoint at) override;

 private:
  int start_width_ = 0;
  int start_height_ = 0;
};
