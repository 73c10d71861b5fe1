// Placing pictures on the graphics screen.
#pragma once

#include <cstdint>

#include "platform/protocols/post_service.h"
#include "post_boot/images/image.h"
#include "support/bytes.h"

struct Placement {
  ScreenPosition position;
  int64_t x = 0;
  int64_t y = 0;
};

struct ScreenRectangle {
  int64_t left = 0;
  int64_t top = 0;
  int64_t right = 0;
  int64_t bottom = 0;

  size_t width() const { return right - left; }
  size_t height() const { return bottom - top; }
  bool empty() const { return right <= left || bottom <= top; }
};

// Returns the part of the screen that the picture has covered, which may be empty.
ScreenRectangle BlitImageAtPosition(const Image& image, Placement placement);

// Draws BMP and JPEG files and keeps track of the area that they cover.
class LogoCanvas {
 public:
  // A scaling canvas brings every picture to 40 percent of the screen.
  explicit LogoCanvas(bool scaling = false) : scaling_(scaling) {}

  // An unscaled picture that is larger than the screen is left out, unless `fit` lets a larger mode
  // be set for it. EFI_UNSUPPORTED without a graphics output; else the decoder's status.
  EFI_STATUS DrawLogoImage(ConstByteSpan file, Placement placement, bool fit);

  const ScreenRectangle& bounds() const { return bounds_; }

 private:
  void DrawScaled(const Image& image, Placement placement);
  void DrawUnscaled(const Image& image, Placement placement, bool fit);
  void UpdateLogoBounds(const ScreenRectangle& drawn);

  bool scaling_;
  ScreenRectangle bounds_;
};
