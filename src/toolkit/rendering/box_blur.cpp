#include "toolkit/rendering/box_blur.h"

#include <algorithm>
#include <vector>

#include "toolkit/core/argb.h"

namespace {

constexpr int kRadius = 10;
constexpr int kTaps = 2 * kRadius + 1;

// The channel sums of the pixels under the box.
class Window {
 public:
  void Add(uint32_t pixel, int weight) {
    red_ += weight * static_cast<uint8_t>(pixel >> 16);
    green_ += weight * static_cast<uint8_t>(pixel >> 8);
    blue_ += weight * static_cast<uint8_t>(pixel);
  }
  uint32_t Average() const {
    return kOpaqueBlack | (red_ / kTaps) << 16 | (green_ / kTaps) << 8 | blue_ / kTaps;
  }

 private:
  int red_ = 0;
  int green_ = 0;
  int blue_ = 0;
};

// Blurs the row or column that `copy` has room for, whose pixels lie `stride` apart.
void BlurLine(uint32_t* line, size_t stride, std::span<uint32_t> copy) {
  const int length = static_cast<int>(copy.size());
  for (int i = 0; i < length; ++i) copy[i] = line[i * stride];
  const auto source = [&](int i) { return copy[std::clamp(i, 0, length - 1)]; };

  Window window;
  for (int i = -kRadius; i <= kRadius; ++i) window.Add(source(i), 1);
  for (int i = 0; i < length; ++i) {
    line[i * stride] = window.Average();
    window.Add(source(i + kRadius + 1), 1);
    window.Add(source(i - kRadius), -1);
  }
}

}  // namespace

void BlurSurface(std::span<uint32_t> pixels, int width, int height) {
  if (width <= 0 || height <= 0) return;
  std::vector<uint32_t> copy(width);
  for (int y = 0; y < height; ++y) BlurLine(&pixels[static_cast<size_t>(y) * width], 1, copy);
  copy.resize(height);
  for (int x = 0; x < width; ++x) BlurLine(&pixels[x], width, copy);
}
