/*
 * Takes screenshots with F12 in a simulated setup machine and checks both what lands on the USB
 * drive and what the screen shows afterwards. Most captures go one way: F12 opens a drive picker,
 * Enter confirms it, and a message box closed with Ok reports the result. The simulated drive's
 * state is changed between captures to provoke failures, so the order of steps within a test
 * matters.
 */
#include <gmock/gmock.h>

#include "front_end/dialogs/message_box.h"
#include "support/byte_reader.h"
#include "tests/harness/setup_machine.h"

namespace {

class Capture : public testing::Test {
 protected:
  SetupMachine& CaptureOnFirstDrive() {
    EXPECT_EQ(machine.Press(Key::kF12, 2).ShownPage(), "capture drive");
    return machine.Press(Key::kEnter);
  }

  SetupMachine machine;
};

TEST_F(Capture, WritesTheScreenWithoutThePickerUnderTheTime) {
  machine.usb().files.clear();
  machine.PowerOnIntoSetup().Open("Boot");
  // Taken before F12, so a match with the stored image shows that the picker was not captured.
  const uint32_t pixel = machine.display().Pixel(300, 400);
  machine.Press(Key::kF12).Screenshot("capture_picker");
  const EFI_TIME time = {.Year = 2017, .Month = 3, .Day = 7, .Hour = 10, .Minute = 5, .Second = 9};
  machine.clock().Set(&time);
  machine.Press(Key::kEnter);

  ASSERT_EQ(machine.usb().files.size(), 1u);
  const auto& [name, file] = *machine.usb().files.begin();
  EXPECT_TRUE(name.ends_with(u"170307100509.BMP"));
  EXPECT_THAT(machine.Texts(),
              testing::Contains(testing::MatchesRegex("Image saved in fs.:.170307100509.BMP")));
  // 54 bytes of headers and 1024 * 768 pixels of 4 bytes: 54 + 3145728.
  ASSERT_EQ(file.size(), 3145782u);
  // BMP rows run from the bottom up, so row 400 lies 767 - 400 = 367 rows into the pixel data.
  ByteReader stored(ConstByteSpan(file).subspan(54 + 4 * ((767 - 400) * 1024 + 300)));
  EXPECT_EQ(stored.Le32() & 0xFFFFFF, pixel & 0xFFFFFF);
  EXPECT_EQ(machine.Click("Ok").Focused(), "Fast Boot");
}

TEST_F(Capture, SaysWhyItFailed) {
  machine.PowerOnIntoSetup();
  machine.usb().capacity = 1 << 20;
  EXPECT_TRUE(CaptureOnFirstDrive().Shows("USB flash drive is out of resources."));
  machine.Click("Ok").usb().read_only = true;
  EXPECT_TRUE(CaptureOnFirstDrive().Shows("USB flash drive with NTFS format is not supported."));
  machine.Click("Ok").usb().read_only = false;
  machine.usb().capacity = 64 << 20;
  machine.usb().pulled_after_bytes = 1000;
  EXPECT_TRUE(CaptureOnFirstDrive().Shows("USB flash drive is out of resources."));
  machine.Click("Ok").Unplug(machine.usb());
  // With no drive the failure comes without the picker, which is why the helper is not used.
  EXPECT_TRUE(machine.Press(Key::kF12, 2).Shows("Screen Capture Failed"));
  EXPECT_EQ(machine.Click("Ok").ShownPage(), "advanced mode");
}

TEST_F(Capture, LeavesTheDialogUnderItAsItWas) {
  machine.PowerOnIntoSetup().Press(Key::kF10);
  EXPECT_EQ(CaptureOnFirstDrive().Click("Ok").ShownPage(), "save and reset");
  EXPECT_EQ(machine.Press(Key::kF12).Press(Key::kEscape).Focused(), "Ok");

  std::optional<bool> answer;
  machine.Press(Key::kEscape).Call([&] {
    answer = ShowMessageBoxStrings(u"Flash", u"Update now?", Buttons::kYesNo);
  });
  EXPECT_TRUE(CaptureOnFirstDrive().Click("Ok").Shows("Update now?"));
  machine.Unplug(machine.usb());
  EXPECT_TRUE(machine.Press(Key::kF12).Click("Ok").Shows("Update now?"));
  // Closing the capture's own boxes has not answered the message box below them.
  EXPECT_FALSE(answer);
  machine.Click("No");
  EXPECT_EQ(answer, false);
}

}  // namespace
