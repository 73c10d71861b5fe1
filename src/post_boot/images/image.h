#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/uefi/base.h"

// A picture of 0x00RRGGBB pixels, the top row first, as the graphics output takes them.
class Image {
 public:
  // Makes it a black picture of that size. EFI_UNSUPPORTED for 2^30 pixels or more, and
  // EFI_BAD_BUFFER_SIZE for a side longer than the limit, before anything is allocated.
  EFI_STATUS Allocate(size_t width, size_t height);

  // A decoder sizes the picture from its file's header, which a foreign file can make as large as
  // it likes.
  void LimitSides(size_t longest) { longest_side_ = longest; }

  size_t width() const { return width_; }
  size_t height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }

  std::span<uint32_t> pixels() { return {pixels_.get(), width_ * height_}; }
  std::span<const uint32_t> pixels() const { return {pixels_.get(), width_ * height_}; }
  std::span<uint32_t> row(size_t y) { return pixels().subspan(y * width_, width_); }
  std::span<const uint32_t> row(size_t y) const { return pixels().subspan(y * width_, width_); }

 private:
  std::unique_ptr<uint32_t[]> pixels_;
  size_t width_ = 0;
  size_t height_ = 0;
  size_t longest_side_ = SIZE_MAX;
};

// Fills `target`, at the size that it has, with `source`. Neither may be empty.
void ScaleImageBilinear(const Image& source, Image& target);
