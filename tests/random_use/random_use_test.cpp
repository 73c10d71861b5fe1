// Whatever random input leads to, the setup must not crash, hang or stop reading the keyboard.
//
// HALOX_SEED and HALOX_EVENTS choose another run than the short one; `./test random` sets them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "board/sample/sample_driver.h"
#include "tests/random_use/random_user.h"
#include "toolkit/input/event_loop.h"
#include "toolkit/rendering/window_manager.h"

namespace {

constexpr uint32_t kShortRunEvents = 500;

// Then comes a factory-new machine, since a random password may have locked most pages.
constexpr uint32_t kEventsPerMachine = 1000;

// Painting takes most of the time. So only a run's first events get all their frames, and the rest
// one now and then.
constexpr uint32_t kFullyPaintedEvents = kShortRunEvents;
constexpr uint32_t kEventsPerFrame = 40;

// In real time. A loop that never waits stops the virtual clock, so only a signal can end it.
constexpr unsigned kHangSeconds = 120;

// The seed chooses one.
constexpr sim::Resolution kResolutions[] = {{1024, 768}, {1280, 1024}, {1024, 768}, {1920, 1080}};

uint32_t FromEnvironment(const char* name, uint32_t otherwise) {
  const char* text = std::getenv(name);
  return text ? std::strtoul(text, nullptr, 10) : otherwise;
}

bool IsInSetup(SetupMachine& machine) {
  return machine.state() == sim::RunState::kRunning && !machine.ShownPage().empty();
}

void PaintSparingly(uint32_t event) {
  GetEventLoop().RemoveNoticeHandler(&GetWindowManager());
  if (event % kEventsPerFrame != 0) return;
  GetWindowManager().OnNotice(Notice::kRender);
  GetWindowManager().OnNotice(Notice::kPresent);
}

TEST(RandomUse, NeverCrashesOrHangs) {
  const uint32_t seed = FromEnvironment("HALOX_SEED", 0);
  const uint32_t events = FromEnvironment("HALOX_EVENTS", kShortRunEvents);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  RandomUser user(seed);

  for (uint32_t event = 0; event < events;) {
    SetupMachine machine;
    machine.display_modes = {{800, 600}, kResolutions[seed % std::size(kResolutions)]};
    machine.SetSwitches(board::kSampleSwitch);
    machine.PowerOnIntoSetup();
    ASSERT_TRUE(IsInSetup(machine));

    const uint32_t end = std::min(events, event + kEventsPerMachine);
    for (; event < end && IsInSetup(machine); ++event) {
      alarm(kHangSeconds);
      std::printf("event %u on %s: ", event, machine.ShownPage().c_str());
      if (event >= kFullyPaintedEvents) PaintSparingly(event);
      user.Act(machine);
      ASSERT_TRUE(machine.keyboard().empty() || !IsInSetup(machine)) << "The key was never read";
      user.Pause(machine);
    }
  }
  alarm(0);
}

}  // namespace
