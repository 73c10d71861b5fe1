/*
 * Runs timers, animations, key answers and widget listeners in the firmware's simulated time,
 * which the tests move on by settling the loop for a span or stalling in the middle of a turn. The
 * fixture is itself the animations' sink: it records each step and trigger and counts the
 * finishes, and on_finish lets a test act from inside that last call. The redraw tests use a
 * handler of both keys and ticks to see what reached the screen between the two.
 */
#include "platform/uefi/services.h"
#include "tests/toolkit/toolkit_fixture.h"
#include "toolkit/input/key_listener.h"
#include "toolkit/timing/callback_timer.h"
#include "toolkit/timing/clock.h"
#include "toolkit/timing/deferred_call.h"
#include "toolkit/timing/timer_service.h"

namespace {

using testing::ElementsAre;
using testing::Optional;

class Timing : public ToolkitTest, public IAnimationSink {
 public:
  void OnProgress(uint32_t, double fraction) override { steps.push_back(fraction); }
  void OnFinished(uint32_t) override {
    ++finishes;
    if (on_finish) on_finish();
  }
  void OnTrigger(uint32_t, size_t trigger) override { triggers.push_back(trigger); }

  std::vector<double> steps;
  std::vector<size_t> triggers;
  int finishes = 0;
  std::function<void()> on_finish;
  CallbackTimer timer;
  int fired = 0;
};

TEST_F(Timing, ConvertsLargeCountsWithoutOverflow) {
  const uint64_t frequency = GetTscFrequency();
  EXPECT_EQ(TscToMilliseconds(frequency / 2 + 1), 500);
  // Ten million seconds are 10^16 nanoseconds. Multiplying the count by 10^9 before dividing by
  // the frequency would not fit into 64 bits.
  EXPECT_EQ(TscToNanoseconds(frequency * 10'000'000), 10'000'000'000'000'000u);
}

TEST_F(Timing, ASlowTurnIsMadeUpFor) {
  timer.Start(Page(), 1, [&] { ++fired; });
  // The work holds up one turn for 350 ms, so the first 340 ms end with no call made.
  gFakeHost.pending_work = [] { gBS->Stall(350'000); };
  Settle(340ms);
  EXPECT_EQ(fired, 0);
  Settle(30ms);
  // The overdue calls come together once the turn is over; the next 50 ms bring just one, so the
  // usual pace is back.
  EXPECT_EQ(fired, 3);
  Settle(50ms);
  EXPECT_EQ(fired, 4);
}

TEST_F(Timing, ATimerThatOpensADialogNeitherRepeatsInsideItNorRunsAwayAfterIt) {
  CallbackTimer opener;
  int dialogs = 0;
  opener.Start(Page(), 2, [&] {
    ++dialogs;
    GetEventLoop().RunModal();
    // The timer is stopped only after the dialog has closed. It is still active all the while the
    // dialog is open, and a second call from in there would raise dialogs to 2.
    opener.Stop();
  });
  timer.Start(Page(), 1, [&] { ++fired; });
  Settle(1s);
  GetEventLoop().RequestModalExit();
  Settle(1050ms);
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(fired, 20);
}

// Stands for the periodic redraws, such as the clock's second: each tick repaints a patch of its
// own. The first tick after a key notes what has reached the screen since the key was read.
class PeriodicRedraw : public ITickHandler, public IKeyListener {
 public:
  PeriodicRedraw(sim::Firmware& firmware, CWidget* periodic, CWidget* keyed)
      : firmware_(firmware), periodic_(periodic), keyed_(keyed) {}

  void OnKeyAction(KeyAction) override {
    // This discards what was sent before the key, so the next tick finds only what came after it.
    firmware_.display().TakeBlits();
    Toggle(keyed_);
    if (also_on_key) also_on_key();
    key_read_ = true;
    // Handling the key takes a while, in which the next redraw falls due.
    gBS->Stall(5'000);
  }
  void OnTick() override {
    // The exchange clears the flag, so later ticks leave the record as it is. It is taken before
    // this tick changes its own patch.
    if (std::exchange(key_read_, false)) blits_since_key = firmware_.display().TakeBlits();
    Toggle(periodic_);
  }

  std::optional<std::vector<sim::Rectangle>> blits_since_key;
  std::function<void()> also_on_key;

  static void Toggle(CWidget* widget) {
    // The exclusive-or flips the three colours and leaves alpha alone: opaque white becomes opaque
    // black and, the next time, white again.
    widget->SetBackgroundColor(widget->GetBackgroundColor() ^ 0x00FFFFFF);
  }

  sim::Firmware& firmware_;
  CWidget* periodic_;
  CWidget* keyed_;
  bool key_read_ = false;
};

TEST_F(Timing, AKeyIsAnsweredInAFrameOfItsOwnBeforeThePeriodicRedraws) {
  PeriodicRedraw redraw(firmware, AddPatch(Page(), {500, 500, 40, 40}, kOpaqueWhite),
                        AddPatch(Page(), {10, 10, 40, 40}, kOpaqueWhite));
  ASSERT_TRUE(GetEventLoop().AddKeyListener(&redraw));
  // Due at every turn, as the monitor's and the clock's redraws may be when a key comes.
  ASSERT_TRUE(GetEventLoop().AddTickHandler(&redraw, 1));
  Settle(50ms);
  Press(Key(u'x'));
  // The loop holds pointers to redraw, a local, so both must be removed before the test returns.
  GetEventLoop().RemoveTickHandler(&redraw);
  GetEventLoop().RemoveKeyListener(&redraw);
  EXPECT_THAT(redraw.blits_since_key, Optional(ElementsAre(sim::Rectangle{10, 10, 40, 40})));
}

TEST_F(Timing, AKeysFrameHoldsTheLayoutThatFollowsFromIt) {
  PeriodicRedraw redraw(firmware, AddPatch(Page(), {500, 500, 40, 40}, kOpaqueWhite),
                        AddPatch(Page(), {10, 10, 40, 40}, kOpaqueWhite));
  // As a scroll bar's thumb follows the strip that a key has moved.
  CWidget* strip = Page()->CreateChild();
  CWidget* thumb = AddPatch(Page(), {10, 300, 40, 40}, kOpaqueWhite);
  // Listeners run at the end of the turn, later than the key handler, and the thumb's change must
  // still reach the screen in the same frame as the key's own patch.
  strip->AddListener(WIDGET_NOTIFY_Y, [thumb] { PeriodicRedraw::Toggle(thumb); });
  redraw.also_on_key = [strip] { strip->SetY(strip->GetY() - 20); };
  ASSERT_TRUE(GetEventLoop().AddKeyListener(&redraw));
  ASSERT_TRUE(GetEventLoop().AddTickHandler(&redraw, 1));
  Settle(50ms);
  Press(Key(u'x'));
  GetEventLoop().RemoveTickHandler(&redraw);
  GetEventLoop().RemoveKeyListener(&redraw);
  EXPECT_THAT(redraw.blits_since_key,
              Optional(testing::UnorderedElementsAre(sim::Rectangle{10, 10, 40, 40},
                                                     sim::Rectangle{10, 300, 40, 40})));
}

TEST_F(Timing, RefusesATimerTooMany) {
  for (size_t i = 0; i < CTimerService::kTimersOfEachKind; ++i) {
    ASSERT_TRUE(GetTimerService().AddCallback(Page(), 1, [] {}));
  }
  EXPECT_FALSE(GetTimerService().AddCallback(Page(), 1, [] {}));
  // Widget timers are counted apart from callbacks, so one still fits when the callbacks are full.
  EXPECT_TRUE(GetTimerService().AddWidgetTimer(Page(), 1));
}

TEST_F(Timing, AnAnimationWaitsPausesAndEndsExactly) {
  CAnimation animation(*this, 100, EaseLinear);
  animation.SetDelay(50);
  animation.SetTrigger(3, 120);
  animation.Start();
  Settle(40ms);
  EXPECT_EQ(steps.back(), 0.0);
  Settle(60ms);
  // 100 ms have passed, of which 50 were the delay, so the animation stands at 0.5. The five
  // seconds while it is stopped do not count, and 10 ms more lead to 0.6.
  animation.Stop();
  Settle(5s);
  animation.Resume();
  Settle(10ms);
  EXPECT_NEAR(steps.back(), 0.6, 0.05);
  Settle(1s);
  EXPECT_EQ(steps.back(), 1.0);
  EXPECT_EQ(finishes, 1);
  EXPECT_THAT(triggers, ElementsAre(3));
}

TEST_F(Timing, AnAnimationRunsBackAndForthAndMayBeDestroyedByItsSink) {
  auto earlier = std::make_unique<CAnimation>(*this, 1000, EaseLinear);
  auto animation = std::make_unique<CAnimation>(*this, 100, EaseLinear);
  animation->SetAutoReverse(true);
  earlier->Start();
  animation->Start();
  earlier.reset();
  animation->Start();  // It must not take the freed slot as a second one.
  // Running there and back finishes twice and ends at 0. The second finish destroys the animation
  // from inside its own call, after which it must not be touched.
  on_finish = [&] {
    if (finishes == 2) animation.reset();
  };
  Settle(1s);
  EXPECT_EQ(finishes, 2);
  EXPECT_EQ(steps.back(), 0.0);
}

TEST_F(Timing, ListenersRunOnceAtTheEndOfTheTurnNewestFirst) {
  CWidget* widget = Page()->CreateChild();
  std::string order;
  widget->AddListener(WIDGET_NOTIFY_X, [&] { order += "x", widget->SetY(1); });
  widget->AddListener(WIDGET_NOTIFY_X | WIDGET_NOTIFY_Y, [&] { order += "y"; });
  CDeferredCall* removed = widget->AddListener(WIDGET_NOTIFY_X, [&] { order += "!"; });
  widget->SetX(5);
  widget->SetX(5);
  widget->RemoveListener(removed);
  EXPECT_EQ(order, "");
  Settle();
  // The newest listener goes first and notes "y" for the change of X. Then "x" runs and changes Y,
  // which calls the other one again. Setting X twice adds no second round, and the removed
  // listener does not run.
  EXPECT_EQ(order, "yxy");
}

}  // namespace
