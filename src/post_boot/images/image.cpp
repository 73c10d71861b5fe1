#include "post_boot/images/image.h"

#include <algorithm>
#include <new>

namespace {

constexpr size_t kPixelLimit = size_t{1} << 30;

// Positions and weights are in 8.8 fixed point.
constexpr int kFractionBits = 8;
constexpr int kOne = 1 << kFractionBits;

// The two source pixels around a target pixel, along one axis.
struct Neighbours {
  size_t first;
  size_t second;
  int weight;  // Of the second.
};

Neighbours FindNeighbours(size_t target_index, size_t source_size, size_t target_size) {
  const size_t position = target_index * (source_size * kOne / target_size);
  const size_t first = position >> kFractionBits;
  return {first, std::min(first + 1, source_size - 1), static_cast<int>(position % kOne)};
}

int Blend(int first, int second, int weight) { return first * kOne + weight * (second - first); }

}  // namespace

EFI_STATUS Image::Allocate(size_t width, size_t height) {
  if (width >= kPixelLimit || height >= kPixelLimit || width * height >= kPixelLimit) {
    return EFI_UNSUPPORTED;
  }
  if (std::max(width, height) > longest_side_) return EFI_BAD_BUFFER_SIZE;
  pixels_.reset(new (std::nothrow) uint32_t[width * height]());
  width_ = pixels_ ? width : 0;
  height_ = pixels_ ? height : 0;
  return pixels_ ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

void ScaleImageBilinear(const Image& source, Image& target) {
  for (size_t y = 0; y < target.height(); ++y) {
    const Neighbours rows = FindNeighbours(y, source.height(), target.height());
    for (size_t x = 0; x < target.width(); ++x) {
      const Neighbours columns = FindNeighbours(x, source.width(), target.width());
      uint32_t pixel = 0;
      for (const int channel : {0, 8, 16}) {
        const auto along = [&](std::span<const uint32_t> row) {
          return Blend(row[columns.first] >> channel & 0xFF, row[columns.second] >> channel & 0xFF,
                       columns.weight);
        };
        const int value =
            Blend(along(source.row(rows.first)), along(source.row(rows.second)), rows.weight);
        pixel |= value >> 2 * kFractionBits << channel;
      }
      target.row(y)[x] = pixel;
    }
  }
}
