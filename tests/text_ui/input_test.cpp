/*
 * Checks how shift states are matched, how weekdays are computed, which hot keys reach a handler,
 * and how the action source waits, keeps an action and survives nesting.
 */
#include "platform/day_of_week.h"
#include "tests/text_ui/text_screen.h"
#include "text_ui/input/action_source.h"
#include "text_ui/input/hot_keys.h"
#include "text_ui/input/key_input.h"

namespace {

TEST(ShiftState, APairOfBitsStandsForEitherKey) {
  // A pair of bits such as 0x0C, both Ctrl keys, is met by either, but 0x08 alone asks for the
  // left one. Keys held beyond those expected spoil the match, and the top bit is ignored on both
  // sides.
  const struct {
    uint32_t key;
    uint32_t expected;
    bool matches;
  } cases[] = {
      {0x80000000, 0x00, true},  {0x80000008, 0x0C, true}, {0x04, 0x08, false}, {0x02, 0x0C, false},
      {0x80000002, 0x00, false}, {0x29, 0x8000002F, true}, {0x18, 0x0C, false},
  };
  for (const auto& [key, expected, matches] : cases) {
    EXPECT_EQ(MatchKeyShiftState(key, expected), matches) << std::hex << key << " " << expected;
  }
}

TEST(DayOfWeek, FollowsTheGregorianCalendar) {
  EXPECT_EQ(GetDayOfWeek({.Year = 2000, .Month = 1, .Day = 1}), 6u);
  EXPECT_EQ(GetDayOfWeek({.Year = 2024, .Month = 2, .Day = 29}), 4u);
  // Sunday is 0. 1900 was no leap year; counting a 29 February would give 5.
  EXPECT_EQ(GetDayOfWeek({.Year = 1900, .Month = 3, .Day = 1}), 4u);
  EXPECT_EQ(GetDayOfWeek({.Year = 0, .Month = 1, .Day = 1}), 6u);
}

TEST(HotKeys, OnlyUnshiftedKeysReachTheirHandlers) {
  FakeHost host;
  for (const Key key : {Key::kF5, Key::kF5.WithShift(), Key::kF11, Key::kF4, Key::kF10}) {
    DispatchHotKey({key.data().Key, key.data().KeyState});
  }
  EXPECT_THAT(host.function_keys, testing::ElementsAre("defaults", "save"));
}

TEST_F(TextScreen, AnActionStaysUntilClearedAndTicksAddUp) {
  ACTION_OBJECT source;
  const sim::Duration start = now();
  EXPECT_EQ(source.GetAction(), EFI_UNSUPPORTED);
  // With nothing to report, the call waits about 50 ms before it gives up.
  EXPECT_NEAR((now() - start) / 1ms, 50, 25);

  gBS->Stall(300 * kStallMillisecond);
  for (int ask = 0; ask < 2; ++ask) {
    ASSERT_EQ(source.GetAction(), EFI_SUCCESS);
    // A tick is 100 ms, so the stall leaves one action with a count of 3. Asking again returns the
    // same action.
    EXPECT_EQ(std::get<TimerTicks>(source.data()).count, 3u);
  }
}

TEST_F(TextScreen, ANestedDialogLeavesTheActionSourceAlive) {
  const ScopedActionSource outer;
  { const ScopedActionSource inner; }
  // The end of the inner scope must not clear the pointer that the outer one still needs.
  EXPECT_EQ(gActionSource, &*outer);
}

}  // namespace
