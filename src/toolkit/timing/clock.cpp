#include "toolkit/timing/clock.h"

#include <algorithm>
#include <bit>

#include "platform/hardware.h"
#include "platform/uefi/services.h"

namespace {

constexpr uint64_t kMillisecondsPerSecond = 1'000;
constexpr uint64_t kMicrosecondsPerSecond = 1'000'000;
constexpr uint64_t kNanosecondsPerSecond = 1'000'000'000;
constexpr uint64_t kCalibrationMicroseconds = 1'000;
constexpr int kCalibrationRuns = 3;
// A remainder of this many bits can be multiplied by any of the above.
constexpr int kRemainderBits = 34;

// A stall can only take too long, when an interrupt or an emulator gets in between.
uint64_t MeasureFrequency() {
  uint64_t counts = UINT64_MAX;
  for (int run = 0; run < kCalibrationRuns; ++run) {
    const uint64_t start = ReadTimeStamp();
    gBS->Stall(kCalibrationMicroseconds);
    counts = std::min(counts, ReadTimeStamp() - start);
  }
  return std::max<uint64_t>(counts, 1) * (kMicrosecondsPerSecond / kCalibrationMicroseconds);
}

uint64_t Convert(uint64_t counts, uint64_t units_per_second) {
  const uint64_t frequency = GetTscFrequency();
  const uint64_t remainder = counts % frequency;
  const int shift = std::max(static_cast<int>(std::bit_width(remainder)) - kRemainderBits, 0);
  return counts / frequency * units_per_second +
         (remainder >> shift) * units_per_second / (frequency >> shift);
}

}  // namespace

uint64_t GetTscFrequency() {
  static const uint64_t frequency = MeasureFrequency();
  return frequency;
}

uint64_t TscToMilliseconds(uint64_t counts) { return Convert(counts, kMillisecondsPerSecond); }

uint64_t TscToNanoseconds(uint64_t counts) { return Convert(counts, kNanosecondsPerSecond); }

uint64_t NowInMilliseconds() { return TscToMilliseconds(ReadTimeStamp()); }
