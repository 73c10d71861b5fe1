#include "support/jpeg/transform.h"

#include <algorithm>

namespace {

constexpr int kFractionBits = 14;

// kSecN is 1 / (2 cos(N pi / 16)).
constexpr int64_t kSec1 = 8352;
constexpr int64_t kSec2 = 8867;
constexpr int64_t kSec3 = 9852;
constexpr int64_t kSec4 = 11585;
constexpr int64_t kSec5 = 14745;
constexpr int64_t kSec6 = 21407;
constexpr int64_t kSec7 = 41990;

constexpr int64_t kRedFromCr = 23400;
constexpr int64_t kGreenFromCb = 5638;
constexpr int64_t kGreenFromCr = 11700;
constexpr int64_t kBlueFromCb = 28190;  // plus an eighth of kGreenFromCb

constexpr int64_t kHalf = int64_t{1} << (kFractionBits - 1);

// Products are rounded to the nearest: cutting each off would take about a level from every
// sample, and a lone DC coefficient D would no longer come out as D / 8.
int64_t Times(int64_t value, int64_t factor) { return (value * factor + kHalf) >> kFractionBits; }

uint32_t Channel(int64_t fixed) {
  return std::clamp<int16_t>(static_cast<int16_t>((fixed + kHalf) >> kFractionBits), 0, 255);
}

}  // namespace

void InverseDct1D(int16_t* values, size_t stride) {
  int64_t x[8];
  for (size_t i = 0; i < 8; ++i) x[i] = values[i * stride];

  const int64_t dc = Times(x[0], kSec4);
  const int64_t middle = Times(x[4], kSec4);
  const int64_t even_pair = Times(x[6] + x[2], kSec4);
  const int64_t even_outer = Times(x[2] + even_pair, kSec2);
  const int64_t even_inner = Times(x[2] - even_pair, kSec6);
  const int64_t even[4] = {dc + middle + even_outer, dc - middle + even_inner,
                           dc - middle - even_inner, dc + middle - even_outer};

  const int64_t odd_sum = Times(x[7] + x[5] + x[1] + x[3], kSec4);
  const int64_t odd_pair = Times(x[3] + x[5], kSec4);
  const int64_t odd_outer = Times(x[1] + x[3] + odd_sum, kSec2);
  const int64_t odd_inner = Times(x[1] + x[3] - odd_sum, kSec6);
  const int64_t odd[4] = {
      Times(x[1] + odd_pair + odd_outer, kSec1), Times(x[1] - odd_pair + odd_inner, kSec3),
      Times(x[1] - odd_pair - odd_inner, kSec5), Times(x[1] + odd_pair - odd_outer, kSec7)};

  for (size_t i = 0; i < 4; ++i) {
    values[i * stride] = static_cast<int16_t>((even[i] + odd[i]) >> 1);
    values[(7 - i) * stride] = static_cast<int16_t>((even[i] - odd[i]) >> 1);
  }
}

uint32_t ConvertYCbCrToRgb(int16_t y, int16_t cb, int16_t cr) {
  const int64_t luma = int64_t{y} << kFractionBits;
  const uint32_t red = Channel(luma + cr * kRedFromCr);
  const uint32_t green = Channel(luma - cb * kGreenFromCb - cr * kGreenFromCr);
  const uint32_t blue = Channel(luma + ((cb * kGreenFromCb) >> 3) + cb * kBlueFromCb);
  return red << 16 | green << 8 | blue;
}
