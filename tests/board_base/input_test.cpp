#include <gmock/gmock.h>

#include "board/console/keyboard.h"
#include "board/pointer/platform_pointer.h"
#include "board/pointer/pointer_queue.h"
#include "platform/protocol.h"
#include "simulator/firmware.h"

namespace {

using ::testing::ElementsAre;
using ::testing::FieldsAre;

TEST(KeyCodeProtocol, DeliversTypedAndInjectedStrokesAndSignalsThem) {
  sim::Firmware firmware;
  board::InstallKeyCodeProtocol();
  auto* keys = HandleProtocol<KEY_CODE_PROTOCOL>(gST->ConsoleInHandle);
  KEY_CODE_DATA stroke{};
  EXPECT_EQ(gBS->CheckEvent(keys->WaitForKey), EFI_NOT_READY);

  firmware.keyboard().Queue(sim::Key(u'+'));
  firmware.keyboard().Queue(sim::Key::kTab.WithShift());
  EXPECT_EQ(gBS->CheckEvent(keys->WaitForKey), EFI_SUCCESS);
  keys->Read(keys, &stroke);
  EXPECT_EQ(stroke.KeyState.KeyShiftState, EFI_SHIFT_STATE_VALID);
  keys->Read(keys, &stroke);
  EXPECT_EQ(stroke.KeyState.KeyShiftState, EFI_SHIFT_STATE_VALID | EFI_LEFT_SHIFT_PRESSED);

  board::InjectKeystroke({.Key = {SCAN_NULL, u'x'}});
  EXPECT_EQ(keys->Read(keys, &stroke), EFI_SUCCESS);
  EXPECT_EQ(stroke.Key.UnicodeChar, u'x');
  EXPECT_EQ(keys->Read(keys, &stroke), EFI_NOT_READY);
}

TEST(KeyCodeProtocol, ReportsShiftWithEveryKey) {
  constexpr uint32_t kShift = EFI_SHIFT_STATE_VALID | EFI_LEFT_SHIFT_PRESSED;
  constexpr auto kCapsLock = [](char16_t character) {
    return sim::Key(EFI_KEY_DATA{
        .Key = {SCAN_NULL, character},
        .KeyState = {EFI_SHIFT_STATE_VALID, EFI_TOGGLE_STATE_VALID | EFI_CAPS_LOCK_ACTIVE}});
  };
  const std::pair<sim::Key, uint32_t> cases[] = {
      {sim::Key(u'.').WithShift(), kShift},
      {sim::Key(u'+').WithShift(), kShift},
      {sim::Key(u'+'), EFI_SHIFT_STATE_VALID},
      // The stock firmware leaves Shift out of a letter that it changed.
      {sim::Key(u'A'), kShift},
      {sim::Key(u'a'), EFI_SHIFT_STATE_VALID},
      {kCapsLock(u'A'), EFI_SHIFT_STATE_VALID},
      {kCapsLock(u'a'), kShift},
      {sim::Key(u'A').WithControl(), kShift | EFI_LEFT_CONTROL_PRESSED},
  };
  sim::Firmware firmware;
  board::InstallKeyCodeProtocol();
  auto* keys = HandleProtocol<KEY_CODE_PROTOCOL>(gST->ConsoleInHandle);
  for (const auto& [key, shift_state] : cases) {
    firmware.keyboard().Queue(key);
    KEY_CODE_DATA stroke{};
    ASSERT_EQ(keys->Read(keys, &stroke), EFI_SUCCESS);
    EXPECT_EQ(stroke.KeyState.KeyShiftState, shift_state) << char(stroke.Key.UnicodeChar);
  }
}

TEST(PlatformPointer, LosesNoClickOrNotchThatCameBetweenTwoPolls) {
  sim::Firmware firmware;
  board::InstallPlatformPointer();
  // The on-screen keyboard is handed such a copy.
  PLATFORM_POINTER_PROTOCOL pointer = *LocateProtocol<PLATFORM_POINTER_PROTOCOL>();
  pointer.SetRange(&pointer, 0, 0, 1024, 768);

  firmware.tablet().MoveTo(5, 5);
  firmware.tablet().MoveTo(1023, 300);
  firmware.tablet().SetButton(sim::Button::kLeft, true);
  firmware.tablet().SetButton(sim::Button::kLeft, false);
  firmware.tablet().TurnWheel(-2);
  gBS->Stall(kStallSecond);

  std::vector<PointerButtonCode> codes(7);
  for (PointerButtonCode& code : codes) {
    uint32_t x = 0;
    uint32_t y = 0;
    pointer.Poll(&pointer);
    pointer.GetPosition(&pointer, &x, &y, nullptr);
    pointer.GetButtonCode(&pointer, &code);
    EXPECT_THAT(std::pair(x, y), FieldsAre(1023, 300));
    EXPECT_EQ(pointer.IsBusy(&pointer), code != PointerButtonCode::kNone);
  }
  using enum PointerButtonCode;
  EXPECT_THAT(codes, ElementsAre(kNone, kLeft, kNone, kWheelDown, kNone, kWheelDown, kNone));
}

TEST(PointerQueue, AMouseStopsAtTheEdgesAndArrivesBeforeItPresses) {
  board::PointerQueue queue;
  for (int i = 0; i < 100; ++i) queue.Add({.x = 127, .y = -128}, kPointerNormalSpeed);
  queue.Add({.y = 1, .buttons = board::kRightButton}, kPointerNormalSpeed);

  ASSERT_TRUE(queue.Advance());
  EXPECT_THAT(queue.current(),
              FieldsAre(board::kTabletExtent - 1, ::testing::Gt(0), PointerButtonCode::kNone));
  ASSERT_TRUE(queue.Advance());
  EXPECT_EQ(queue.current().code, PointerButtonCode::kRight);
  EXPECT_FALSE(queue.Advance());
}

}  // namespace
