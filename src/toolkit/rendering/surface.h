#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "toolkit/core/geometry.h"

class SkCanvas;
class SkPaint;

// The bytes held by the pixels of all surfaces together.
extern int64_t gSurfaceBytes;

// A canvas with its own premultiplied 0xAARRGGBB pixels, in rows without gaps.
class CSurface {
 public:
  // Transparent at first. Null when the size is not positive or there is no memory.
  static std::unique_ptr<CSurface> Create(int width, int height);
  ~CSurface();

  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  SkCanvas& Canvas() { return *canvas_; }
  std::span<uint32_t> Pixels() { return {pixels_.get(), PixelCount()}; }
  std::span<const uint32_t> Pixels() const { return {pixels_.get(), PixelCount()}; }
  void Clear();

  // An opaque surface is copied rather than blended.
  bool IsOpaque() const { return opaque_; }
  void SetOpaque(bool opaque) { opaque_ = opaque; }

  // Most surfaces are largely transparent. After FindInk, DrawTo skips the margins that were so at
  // the time; after ForgetInk it draws everything again. FindInk also notices when no pixel is
  // translucent.
  void FindInk();
  void ForgetInk() { ink_ = {0, 0, width_, height_}; }
  bool IsBlank() const { return ink_.IsEmpty(); }
  const PixelRect& Ink() const { return ink_; }

  // `paint` may be null.
  void DrawTo(SkCanvas& canvas, PixelPoint at, const SkPaint* paint) const;

 private:
  CSurface(int width, int height, std::unique_ptr<uint32_t[]> pixels);

  size_t PixelCount() const { return static_cast<size_t>(width_) * static_cast<size_t>(height_); }

  int width_;
  int height_;
  std::unique_ptr<uint32_t[]> pixels_;
  std::unique_ptr<SkCanvas> canvas_;
  PixelRect ink_;
  bool opaque_ = false;
};

// Makes what the drawing library keeps for good, once, before the first frame.
void WarmDrawingLibrary();
