#pragma once

#include "toolkit/core/geometry.h"

// Hears the pointer, in screen coordinates.
class IPointerListener {
 public:
  virtual void OnMove(PixelPoint at) = 0;
  virtual void OnLeftDown(PixelPoint) {}
  virtual void OnLeftUp(PixelPoint) {}
  virtual void OnRightDown(PixelPoint) {}
  virtual void OnRightUp(PixelPoint) {}
  virtual void OnMiddleDown(PixelPoint) {}
  // For pointers with further buttons; PointerState reports none.
  virtual void OnAuxButton(PixelPoint) {}
  virtual void ForgetHover() {}
  // What lies under a pointer that stands still may have changed: rows scrolled, a form came.
  virtual void FollowStillPointer(PixelPoint) {}
  // The press is over without the user having let go, and is not to count as a click.
  virtual void CancelPress() {}

 protected:
  ~IPointerListener() = default;
};
