#pragma once

#include <cstdint>
#include <span>

#include "platform/pool.h"
#include "toolkit/core/geometry.h"

struct EFI_GRAPHICS_OUTPUT_PROTOCOL;

// Copies pixels to and from the graphics output. Failures are not reported.
class CScreenBlitter {
 public:
  // Takes the screen's size from the current mode, and forgets a saved screen.
  void SetOutput(EFI_GRAPHICS_OUTPUT_PROTOCOL* output);
  EFI_GRAPHICS_OUTPUT_PROTOCOL* GetOutput() const { return output_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }

  void SaveScreen();
  // Does nothing when no screen was saved.
  void RestoreScreen();

  // `pixels` is a picture of the whole screen, `row_length` pixels wide.
  void BlitRects(std::span<const PixelRect> areas, const uint32_t* pixels, int row_length);

 private:
  EFI_GRAPHICS_OUTPUT_PROTOCOL* output_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  PoolPtr<uint32_t> saved_;
  PixelRect saved_area_;
};

CScreenBlitter& GetScreenBlitter();
