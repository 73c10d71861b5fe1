#include "front_end/fans/fan_programming.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <string>

namespace {

// A chip whose registers start at zero, and which notes each write as "0:60=80 ".
struct FakeChip {
  static inline uint8_t banks[3][256];
  static inline std::string writes;

  static EFI_STATUS EFIAPI Read(uint8_t bank, uint8_t number, uint8_t* value) {
    *value = banks[bank][number];
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI Write(uint8_t bank, uint8_t number, uint8_t value) {
    char text[16];
    std::snprintf(text, sizeof(text), "%d:%02X=%02X ", bank, number, value);
    writes += text;
    banks[bank][number] = value;
    return EFI_SUCCESS;
  }

  FakeChip() {
    writes.clear();
    for (auto& bank : banks) std::fill(std::begin(bank), std::end(bank), 0);
  }

  HwmAccessProtocol chip = {Read, Write};
};

constexpr const char* kLatch = "0:15=80 0:0A=80 0:0A=00 ";

struct Case {
  const char* what;
  FanRecord record;
  FanProfile profile;
  std::string writes;
};

TEST(FanProgramming, WritesEachProfileInTheChipsOrder) {
  const Case cases[] = {
      // 77 over 30 degrees is 2.566 steps for each degree, 127 over 20 is 6.35.
      {"two slopes",
       {.control_mode = FanDrive::kDc, .standard = {{20, 50, 70, 75, 75}, {51, 128, 200, 230}}},
       FanProfile::kStandard,
       std::string("2:11=00 0:60=80 0:61=14 0:62=46 0:63=33 0:64=14 0:65=00 2:10=32 2:13=00 "
                   "2:11=9E 2:15=00 2:19=00 ") +
           kLatch},
      {"one slope, the silent curve",
       {.control_mode = FanDrive::kPwm, .silent = {{20, 60, 70, 75, 75}, {51, 100, 200, 230}}},
       FanProfile::kSilent,
       std::string("0:60=80 0:61=14 0:62=3C 0:63=33 0:64=28 0:65=00 2:11=00 2:15=00 2:19=00 ") +
           kLatch},
      {"full speed, without the latch",
       {.full_speed = {{0, 100, 100, 100, 100}, {255, 255, 255, 255, 255}}},
       FanProfile::kFullSpeed,
       "0:60=80 0:63=FF 2:11=00 2:15=00 2:19=00 "},
      // A first slope of 10 steps for each degree and a second of 1: the chip cannot flatten, so
      // one line of 130 over 40 degrees runs from the first point to the third.
      {"a manual curve that flattens",
       {.manual = {{0, 30, 40, 70, 75}, {51, 100, 200, 230, 255}}},
       FanProfile::kManual,
       std::string("2:11=00 0:61=1E 0:62=46 0:63=64 0:64=1A 2:10=28 2:13=00 2:11=80 2:15=00 "
                   "2:19=00 ") +
           kLatch + "0:60=80 "},
      // Without a rise in temperature the first slope is the steepest, and so the line is one.
      {"a manual curve with two points at one temperature",
       {.manual = {{0, 30, 30, 70, 75}, {51, 100, 200, 230, 255}}},
       FanProfile::kManual,
       std::string("2:11=00 0:61=1E 0:62=46 0:63=64 0:64=1A 2:10=1E 2:13=00 2:11=80 2:15=00 "
                   "2:19=00 ") +
           kLatch + "0:60=80 "},
      {"a preset whose points share a temperature",
       {.control_mode = FanDrive::kDc, .standard = {{40, 40, 40, 75, 75}, {51, 128, 200, 230}}},
       FanProfile::kStandard,
       std::string("2:11=00 0:60=80 0:61=28 0:62=28 0:63=33 0:64=7F 0:65=00 2:10=28 2:13=00 "
                   "2:11=80 2:15=00 2:19=00 ") +
           kLatch},
      {"an unknown profile", {}, static_cast<FanProfile>(7), ""},
  };
  for (const Case& fan : cases) {
    FakeChip chip;
    ProgramCpuFanProfile(chip.chip, fan.record, fan.profile);
    EXPECT_EQ(FakeChip::writes, fan.writes) << fan.what;
  }
}

TEST(FanProgramming, TheChassisFanStopsBelowItsLowerPointOnlyWhenAllowed) {
  const FanRecord record = {.manual = {{0, 30, 45, 60, 75}, {51, 100, 150, 255, 255}}};
  for (const bool fan_off : {false, true}) {
    FakeChip chip;
    ProgramChassisFanProfile(chip.chip, record, FanProfile::kManual, fan_off);
    EXPECT_THAT(FakeChip::writes, ::testing::StartsWith("2:21=00 0:69=1E 0:6A=3C 0:6B=64 "));
    EXPECT_THAT(FakeChip::writes, ::testing::EndsWith(fan_off ? "0:68=1E " : "0:68=80 "));
  }
}

}  // namespace
