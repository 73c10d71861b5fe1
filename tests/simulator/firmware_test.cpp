#include "simulator/firmware.h"

#include <gmock/gmock.h>

#include "platform/hardware.h"
#include "platform/protocol.h"

namespace sim {
namespace {

using ::testing::ElementsAre;

void EFIAPI Count(EFI_EVENT, void* counter) { ++*static_cast<int*>(counter); }

TEST(Firmware, CodeWaitsForAKeyWhileTimersRunOnVirtualTime) {
  Firmware firmware;
  int ticks = 0;
  const ScopedEvent timer =
      ScopedEvent::CreateTimerEvent(TimerPeriodic, kTimerSecond, Count, &ticks);
  EFI_INPUT_KEY key{};
  firmware.Start([&] {
    size_t index = 0;
    gBS->WaitForEvent(1, &gST->ConIn->WaitForKey, &index);
    gST->ConIn->ReadKeyStroke(gST->ConIn, &key);
  });
  firmware.RunFor(3500ms);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(firmware.state(), RunState::kRunning);
  firmware.Press(Key::kF10);
  EXPECT_EQ(key.ScanCode, SCAN_F10);
  EXPECT_EQ(firmware.state(), RunState::kIdle);
}

TEST(Firmware, ARaisedPriorityHoldsCallbacksBack) {
  Firmware firmware;
  int calls = 0;
  const ScopedEvent timer =
      ScopedEvent::CreateTimerEvent(TimerPeriodic, kTimerMillisecond, Count, &calls);
  {
    const ScopedTpl raised(TPL_CALLBACK);
    gBS->Stall(5 * kStallMillisecond);
    EXPECT_EQ(calls, 0);
  }
  EXPECT_EQ(calls, 1);
}

TEST(Firmware, AResetKeepsOnlyStoredVariables) {
  Firmware firmware;
  EXPECT_FALSE(firmware.Run([] {
    WriteNvram(u"Kept", kGlobalVariableGuid, kStoredBootVariable, Bytes{1});
    WriteNvram(u"Lost", kGlobalVariableGuid, kVolatileBootVariable, Bytes{2});
    gRT->ResetSystem(EfiResetWarm, EFI_SUCCESS, 0, nullptr);
  }));
  EXPECT_EQ(firmware.reset_type(), EfiResetWarm);
  firmware.PowerCycle();
  EXPECT_THAT(firmware.nvram().Read(u"Kept"), ElementsAre(1));
  EXPECT_EQ(firmware.nvram().Find(u"Lost"), nullptr);
}

// The platform code remembers the hardware model in a static.
TEST(Firmware, APowerCycleForgetsTheFirmwaresGlobals) {
  Firmware firmware;
  HARDWARE_MODEL_PROTOCOL model{.Read = [](HARDWARE_MODEL_PROTOCOL*, HardwareSpace, uint64_t,
                                           size_t, uint64_t* value) EFIAPI {
    *value = 42;
    return true;
  }};
  InstallProtocol(&model);
  EXPECT_EQ(ReadMsr(1), 42);
  firmware.PowerCycle();
  EXPECT_EQ(ReadMsr(1), 0);
}

}  // namespace
}  // namespace sim
