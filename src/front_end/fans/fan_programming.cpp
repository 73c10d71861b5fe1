/*
 * Turns a fan record's curve into register writes on the hardware monitor chip. The two public
 * functions make a short-lived Channel for their fan and call Program, which looks up the
 * profile's curve and picks one of four ways to write it. The private helpers write the ends,
 * slopes and bend, and the three sloped ways finish with Latch. Curve values are narrowed to bytes
 * on the way, so they must already lie within 0 to 255.
 */
#include "front_end/fans/fan_programming.h"

#include <algorithm>

namespace {

using Registers = FanChannelRegisters;

constexpr int kCpuChannel = 1;
constexpr int kChassisChannel = 2;
constexpr int kFullDuty = 255;

struct Point {
  uint8_t temperature;
  uint8_t duty;
};

Point PointOf(const FanCurve& curve, size_t index) {
  return {static_cast<uint8_t>(curve.x[index]), static_cast<uint8_t>(curve.y[index])};
}

int Slope(Point from, Point to) {
  return FanSlopeByte(to.duty - from.duty, to.temperature - from.temperature);
}

// A falling slope counts as the steepest, like any other that does not fit.
uint8_t ClampedSlope(Point from, Point to) {
  // The conversion to unsigned turns a negative slope byte into a huge number, which the minimum
  // then cuts down to kSlopeBits.
  return std::min<unsigned>(Slope(from, to), Registers::kSlopeBits);
}

class Channel {
 public:
  Channel(const HwmAccessProtocol& chip, int number) : chip_(chip), at_{number} {}

  void Program(const FanRecord& record, FanProfile profile, bool fan_off) const {
    const FanCurve* curve = record.CurveOf(profile);
    if (!curve) return;
    if (profile == FanProfile::kFullSpeed) {
      ProgramFanFullSpeed();
    } else if (profile == FanProfile::kManual) {
      // Points 0 and 4 of a manual curve are its fixed ends, so the chip gets the three in
      // between.
      ProgramFanManualCurve(PointOf(*curve, 1), PointOf(*curve, 2), PointOf(*curve, 3));
      // The manual way does not pass through WriteFirstSegment, so the stop temperature has to be
      // set here.
      Write(at_.stop_temperature, fan_off ? PointOf(*curve, 1).temperature : Registers::kEnable);
    } else if (record.control_mode == FanDrive::kDc) {
      // Full duty is reached at the temperature of point 2, whatever duty that point holds.
      ProgramFanTwoSlopeCurve(PointOf(*curve, 0), PointOf(*curve, 1),
                              {PointOf(*curve, 2).temperature, kFullDuty});
    } else {
      ProgramFanSingleSlopeCurve(PointOf(*curve, 0), {PointOf(*curve, 1).temperature, kFullDuty});
    }
  }

 private:
  void ProgramFanFullSpeed() const {
    Write(at_.stop_temperature, Registers::kEnable);
    Write(at_.start_duty, kFullDuty);
    WriteLaterSlopes(0);
  }

  void ProgramFanTwoSlopeCurve(Point start, Point bend, Point full) const {
    Write(at_.extra_slope, 0);
    WriteFirstSegment(start, full, Slope(start, bend));
    // The chip adds this to the first slope, so the difference is written and not the second slope
    // itself. From (20, 51) over (60, 153) to (75, 255) the slopes are 20 and 54, which leaves 34.
    WriteBend(bend, Slope(bend, full) - Slope(start, bend));
    Latch();
  }

  void ProgramFanSingleSlopeCurve(Point start, Point full) const {
    WriteFirstSegment(start, full, Slope(start, full));
    WriteLaterSlopes(0);
    Latch();
  }

  void ProgramFanManualCurve(Point lower, Point middle, Point upper) const {
    // Points (40, 100), (50, 130) and (70, 140) give slope bytes 24 and 4. The second is flatter,
    // so both become 10, the straight line from lower to upper, and the bend adds 0.
    uint8_t first = ClampedSlope(lower, middle);
    uint8_t second = ClampedSlope(middle, upper);
    // The chip can only grow steeper, so a curve that flattens becomes one straight line.
    if (first > second && upper.temperature > lower.temperature)
      first = second = ClampedSlope(lower, upper);
    Write(at_.extra_slope, 0);
    WriteEnds(lower, upper);
    // Unlike WriteFirstSegment, this keeps the register's bits outside the slope.
    Write(at_.slope, (Read(at_.slope) & ~Registers::kSlopeBits) | first);
    WriteBend(middle, second - first);
    Latch();
  }

  void WriteEnds(Point start, Point full) const {
    Write(at_.start_temperature, start.temperature);
    Write(at_.full_temperature, full.temperature);
    Write(at_.start_duty, start.duty);
  }

  void WriteFirstSegment(Point start, Point full, int slope) const {
    Write(at_.stop_temperature, Registers::kEnable);
    WriteEnds(start, full);
    Write(at_.slope, slope & Registers::kSlopeBits);
    Write(at_.hysteresis, 0);
  }

  void WriteBend(Point bend, int extra_slope) const {
    Write(at_.break_temperature, bend.temperature);
    Write(at_.segment_source, 0);
    WriteLaterSlopes(extra_slope | Registers::kEnable);
  }

  void WriteLaterSlopes(int extra_slope) const {
    Write(at_.extra_slope, extra_slope);
    Write(at_.third_slope, 0);
    Write(at_.fourth_slope, 0);
  }

  // Sets the enable bit of the mode register, then raises and drops the latch bit, keeping the
  // other bits of both registers. Call it once the points and slopes are written.
  void Latch() const {
    Write(at_.mode, Read(at_.mode) | Registers::kEnable);
    Write(Registers::kLatch, Read(Registers::kLatch) | Registers::kEnable);
    Write(Registers::kLatch, Read(Registers::kLatch) & ~Registers::kEnable);
  }

  uint8_t Read(Registers::Register at) const {
    uint8_t value = 0;
    chip_.Read(at.bank, at.number, &value);
    return value;
  }

  void Write(Registers::Register at, int value) const { chip_.Write(at.bank, at.number, value); }

  const HwmAccessProtocol& chip_;
  const Registers at_;
};

}  // namespace

int FanSlopeByte(int duty, int degrees) {
  if (degrees <= 0) return Registers::kSlopeBits;
  // Whole steps go above the low three bits, and the rest, cut down to eighths, into them. For 51
  // over 20 degrees, 51 / 20 = 2 gives 16 and the remaining 550 thousandths / 125 give 4: together
  // 20, or 2.5 steps for each degree.
  return duty / degrees * 8 | duty * 1000 / degrees % 1000 / 125;
}

void ProgramCpuFanProfile(const HwmAccessProtocol& chip, const FanRecord& record,
                          FanProfile profile) {
  Channel(chip, kCpuChannel).Program(record, profile, false);
}

void ProgramChassisFanProfile(const HwmAccessProtocol& chip, const FanRecord& record,
                              FanProfile profile, bool fan_off) {
  Channel(chip, kChassisChannel).Program(record, profile, fan_off);
}
