// Entering the setup on different platforms, and what the platform hands over.

#include <gmock/gmock.h>

#include <deque>

#include "board/console/keyboard.h"
#include "front_end/startup/console_watch.h"
#include "front_end/startup/hand_off.h"
#include "platform/protocol.h"
#include "platform/protocols/post_service.h"
#include "platform/uefi/hii.h"
#include "platform/uefi/hob.h"
#include "post_boot/host.h"
#include "tests/harness/setup_machine.h"
#include "toolkit/input/event_loop.h"

namespace {

TEST(Startup, DrawsNothingWithoutAPointerProtocol) {
  sim::Firmware firmware;
  const std::vector<uint32_t> before = firmware.display().Pixels();
  // The bare firmware has no pointer. The launch has to find that out before it paints, which the
  // unchanged pixels confirm.
  EXPECT_EQ(LaunchGraphicalSetup(), EFI_NOT_FOUND);
  EXPECT_EQ(firmware.display().Pixels(), before);
}

TEST(Startup, PassesTheConsoleOnThroughTheStandInsEvenAfterTheWatch) {
  sim::Firmware firmware;
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* const console = gST->ConOut;
  EFI_SIMPLE_TEXT_INPUT_PROTOCOL* const keyboard = gST->ConIn;
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* stand_in = nullptr;
  EFI_SIMPLE_TEXT_INPUT_PROTOCOL* input_stand_in = nullptr;
  {
    const ScopedConsoleWatch outer;
    stand_in = gST->ConOut;
    input_stand_in = gST->ConIn;
    ASSERT_NE(input_stand_in, keyboard);
    ASSERT_NE(stand_in, console);
    { const ScopedConsoleWatch inner; }
    // The end of a nested watch must not put the firmware's console back while the outer one is
    // still running.
    EXPECT_EQ(gST->ConOut, stand_in);
    stand_in->OutputString(stand_in, u"During the setup");
    EXPECT_TRUE(ConsoleWasWrittenTo());
    // Asking clears the answer: the one write is reported once and not again.
    EXPECT_FALSE(ConsoleWasWrittenTo());
  }
  EXPECT_EQ(gST->ConOut, console);
  stand_in->OutputString(stand_in, u"After the setup");
  EXPECT_TRUE(firmware.console().Shows("During the setup"));
  EXPECT_TRUE(firmware.console().Shows("After the setup"));

  // The boot reads the firmware's own input; one that kept the stand-in still waits for real keys.
  EXPECT_EQ(gST->ConIn, keyboard);
  firmware.Type(u"k");
  EXPECT_EQ(gBS->CheckEvent(input_stand_in->WaitForKey), EFI_SUCCESS);
  EFI_INPUT_KEY key{};
  ASSERT_EQ(input_stand_in->ReadKeyStroke(input_stand_in, &key), EFI_SUCCESS);
  EXPECT_EQ(key.UnicodeChar, u'k');
}

// The pointer as the setup's event loop reads it, one state at a time.
class QueuedPointer final : public IPointerDevice {
 public:
  // The event loop is given the bare address of this object, so the destructor has to take it back
  // before the object is gone.
  QueuedPointer() { GetEventLoop().SetPointerDevice(this); }
  ~QueuedPointer() { GetEventLoop().SetPointerDevice(nullptr); }

  // A press and its release are two states, handed out by separate reads, as a real pointer would
  // report them.
  void Tap(int x, int y) {
    states_.push_back({.x = x, .y = y, .left = true});
    states_.push_back({.x = x, .y = y});
  }
  std::optional<PointerState> ReadState() override {
    if (states_.empty()) return std::nullopt;
    const PointerState state = states_.front();
    states_.pop_front();
    return state;
  }

 private:
  std::deque<PointerState> states_;
};

// What a driver that waits for a key through the console reads, as it would: wait, then read.
std::optional<EFI_INPUT_KEY> WaitForKey(EFI_SIMPLE_TEXT_INPUT_PROTOCOL* input) {
  // Polls a limited number of times instead of blocking in WaitForEvent, because many of the taps
  // below must give no key and would otherwise never return.
  for (int poll = 0; poll < 20; ++poll) {
    if (EFI_ERROR(gBS->CheckEvent(input->WaitForKey))) continue;
    EFI_INPUT_KEY key{};
    if (!EFI_ERROR(input->ReadKeyStroke(input, &key))) return key;
  }
  return std::nullopt;
}

// The console as it is found under the setup: 100 x 31 text laid out for an 800 x 600 screen, its
// cells 8 x 19 pixels from 0,5. A driver's box of 30 columns and 2 rows in the middle of it lies at
// 280,252 to 519,289.
TEST(Startup, ADriversBoxIsAnsweredWithATapOnItAndItsOwnScreenIsNot) {
  sim::Firmware firmware(sim::Resolution{800, 600});
  gST->ConOut->SetMode(gST->ConOut, 2);
  QueuedPointer pointer;
  const ScopedConsoleWatch watch;
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* const output = gST->ConOut;
  EFI_SIMPLE_TEXT_INPUT_PROTOCOL* const input = gST->ConIn;

  // Nothing drawn, nothing to answer.
  pointer.Tap(400, 270);
  EXPECT_EQ(WaitForKey(input), std::nullopt);

  // Column 35 starts at 35 * 8 = 280 and row 13 at 5 + 13 * 19 = 252. The line break after the
  // text moves the cursor without drawing, so it must not stretch the box to the left edge.
  output->SetCursorPosition(output, 35, 13);
  output->OutputString(output, u"   ERROR: Unsupported URI!   \r\n");
  output->SetCursorPosition(output, 35, 14);
  output->OutputString(output, u"Only supports HTTP and HTTPS ");
  // Both lines are 29 characters long. This one, written by a call of its own, fills the thirtieth
  // column and brings the right edge to 65 * 8 - 1 = 519.
  output->OutputString(output, u"|");
  // Some boxes take Enter for "yes, do it": a tap beside the box is none.
  for (const auto& [x, y] : {std::pair{279, 260}, {520, 260}, {400, 251}, {400, 290}}) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    // Each point is one pixel outside the box: left, right, above and below.
    pointer.Tap(x, y);
    EXPECT_EQ(WaitForKey(input), std::nullopt);
  }
  // The last pixel inside, in the bottom right corner.
  pointer.Tap(519, 289);
  const std::optional<EFI_INPUT_KEY> answer = WaitForKey(input);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->UnicodeChar, CHAR_CARRIAGE_RETURN);
  // The tap is used up by one Enter; its release must not give a second.
  EXPECT_EQ(WaitForKey(input), std::nullopt);

  // Keys still come through.
  firmware.Type(u"y");
  const std::optional<EFI_INPUT_KEY> typed = WaitForKey(input);
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->UnicodeChar, u'y');

  // A file explorer's rows are chosen with its keys.
  output->ClearScreen(output);
  // Text after a cleared screen belongs to a screen of the driver's own. The tap lands right on
  // the first letter and still must not count as Enter.
  output->OutputString(output, u"Esc=Exit");
  pointer.Tap(4, 10);
  EXPECT_EQ(WaitForKey(input), std::nullopt);

  // Once the setup has painted over what the drivers drew, the next box is answered again, where
  // it is.
  RedrawWholeScreen();
  // The new box starts at 40 * 8 = 320 and 5 + 20 * 19 = 385. The tap at 280,260 hits only the
  // place of the first box, which has to be forgotten by now; the one at 320,390 is in the new
  // box.
  output->SetCursorPosition(output, 40, 20);
  output->OutputString(output, u"Invalid IP address!");
  pointer.Tap(280, 260);
  EXPECT_EQ(WaitForKey(input), std::nullopt);
  pointer.Tap(320, 390);
  EXPECT_TRUE(WaitForKey(input));
}

TEST(Startup, ADriverThatWaitsOnTheStandInFindsTheKeyOnTheConsolesHandle) {
  sim::Firmware firmware;
  board::InstallKeyCodeProtocol();
  const ScopedConsoleWatch watch;
  auto* console = HandleProtocol<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>(gST->ConsoleInHandle);
  ASSERT_TRUE(console);

  firmware.Type(u"y");
  size_t index = 0;
  ASSERT_EQ(gBS->WaitForEvent(1, &gST->ConIn->WaitForKey, &index), EFI_SUCCESS);
  EFI_KEY_DATA key{};
  ASSERT_EQ(console->ReadKeyStrokeEx(console, &key), EFI_SUCCESS);
  EXPECT_EQ(key.Key.UnicodeChar, u'y');
}

TEST(Startup, AnOptionBootedFromTheSetupHasTheConsolesOwnInputAndOutput) {
  SetupMachine machine;
  EFI_SIMPLE_TEXT_INPUT_PROTOCOL* booted_input = nullptr;
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* booted_output = nullptr;
  machine.AddProgram("shell", [&](EFI_HANDLE, EFI_SYSTEM_TABLE* system) {
    booted_input = system->ConIn;
    booted_output = system->ConOut;
    return EFI_ABORTED;
  });
  machine.usb().files[u"\\shell.efi"] = sim::SimulatedImage("shell");
  machine.PowerOnIntoSetup();
  EFI_SIMPLE_TEXT_INPUT_PROTOCOL* const input_stand_in = gST->ConIn;
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* const output_stand_in = gST->ConOut;

  machine.Open("Exit").Open("Launch EFI Shell");
  ASSERT_TRUE(booted_input);
  EXPECT_EQ(booted_input, HandleProtocol<EFI_SIMPLE_TEXT_INPUT_PROTOCOL>(gST->ConsoleInHandle));
  EXPECT_EQ(booted_output, HandleProtocol<EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL>(gST->ConsoleOutHandle));
  // Back in the setup, the stand-ins are in place again.
  EXPECT_EQ(gST->ConIn, input_stand_in);
  EXPECT_EQ(gST->ConOut, output_stand_in);
  EXPECT_NE(gST->ConIn, booted_input);
}

TEST(Startup, LeavesAndBootsWhenTheFormsCannotBeParsed) {
  SetupMachine machine;
  machine.PowerOn();
  static bool refused;
  // Static for the sake of the function pointer below, and so set again here in case the test runs
  // more than once in a process.
  refused = false;
  LocateProtocol<EFI_HII_DATABASE_PROTOCOL>()->RegisterPackageNotify = [](auto...) EFIAPI {
    refused = true;
    return EFI_OUT_OF_RESOURCES;
  };

  // Keeps pressing Delete until the setup has really tried to register, so that the boot below
  // follows from the refusal and not from a key that came too late.
  ASSERT_TRUE(machine.PressUntil(Key::kDelete, [] { return refused; }));
  EXPECT_EQ(machine.AwaitBoot(), "Disk 1");
}

TEST(Startup, RefusesWithAMessageWhenMemoryIsShortAndBootsOn) {
  SetupMachine machine;
  machine.PowerOn();
  // Limits each single block to 4 MiB once the machine is on. The refusal goes to the text
  // console, as there are no pages to show it on.
  machine.memory().pool_block_limit = 4 << 20;

  ASSERT_TRUE(machine.PressUntil(
      Key::kDelete, [&] { return machine.console().Shows("not enough memory to enter Setup"); }));
  machine.Press(Key::kEnter);
  EXPECT_EQ(machine.AwaitBoot(), "Disk 1");
}

TEST(Startup, ScalesThePagesToAScreenOfAnotherWidth) {
  SetupMachine machine;
  machine.display_modes = {{1280, 1024}};
  machine.PowerOnIntoSetup().Open("Boot").Screenshot("advanced_1280").Press(Key::kF1);

  EXPECT_TRUE(PixelRect::FromSize(650, 712, 162, 46).Contains(*machine.PlaceOf("Ok")));
  // The click goes to where the button is drawn, so it works only if taps are scaled as the pages
  // are.
  EXPECT_EQ(machine.Click("Ok").ShownPage(), "advanced mode");
}

TEST(Startup, LaysTheDialogOutAnewForASecondSetupOnAnotherScreen) {
  SetupMachine machine;
  machine.display_modes = {{1280, 1024}, {1600, 1200}};
  machine.SetSwitches("sample=send-form").PowerOn();
  // The switch makes the sample driver send its form during the boot, which is the first setup, on
  // the larger screen.
  ASSERT_TRUE(machine.RunUntil([&] { return machine.Shows("Queue Depth"); }));
  machine.Wait(1s).Press(Key::kEscape).Click("Ok");

  EFI_GRAPHICS_OUTPUT_PROTOCOL* screen = machine.display().protocol();
  // Mode 0 is the first of the list above, 1280 x 1024. The button has to be where the test before
  // this one finds it, and not where a layout kept from the first setup would put it.
  screen->SetMode(screen, 0);
  machine.EnterSetup().Open("Boot").Press(Key::kF1);
  EXPECT_TRUE(PixelRect::FromSize(650, 712, 162, 46).Contains(*machine.PlaceOf("Ok")));
}

TEST(Startup, GivesThePostServicesBack) {
  SetupMachine machine;
  machine.PowerOn().RunUntil([] { return LocateProtocol<POST_SERVICE_PROTOCOL>() != nullptr; });
  const POST_SERVICE_PROTOCOL* service = LocateProtocol<POST_SERVICE_PROTOCOL>();
  // A copy of the whole structure, so that comparing bytes covers all its members at once.
  const Bytes text_services = CopyBytes(BytesOf(*service));

  machine.EnterSetup();
  // Shows that the setup did put its own services in; otherwise the last check would prove
  // nothing.
  EXPECT_NE(CopyBytes(BytesOf(*service)), text_services);
  machine.Press(Key::kEscape).Click("Ok").AwaitBoot();
  EXPECT_EQ(CopyBytes(BytesOf(*service)), text_services);
}

constexpr EFI_GUID kImageGuid = "4A3CA68B-7723-48FB-803D-578CC1FEC44D"_guid;
constexpr EFI_GUID kWrapperGuid = "AD133C7A-814B-5743-BDBE-A3B44DC01C53"_guid;
constexpr uint32_t kHeaderSize = sizeof(EFI_CAPSULE_HEADER);

// The sizes are given apart from the body, so that a header can claim more than there is.
Bytes Capsule(const EFI_GUID& guid, uint32_t header_size, uint32_t image_size, Bytes body = {}) {
  Bytes capsule = CopyBytes(BytesOf(EFI_CAPSULE_HEADER{guid, header_size, 0, image_size}));
  capsule.insert(capsule.end(), body.begin(), body.end());
  return capsule;
}

TEST(HandOff, FindsTheFirstWholeFirmwareCapsule) {
  const Bytes image = Capsule(kImageGuid, kHeaderSize, kHeaderSize + 3, {1, 2, 3});
  // The first three are broken and come before the good one, so the search has to pass over each
  // without reading beyond its end. The last wraps the whole image.
  const std::vector<Bytes> capsules = {
      Capsule(kImageGuid, kHeaderSize, 1000),                  // Longer than it is.
      Capsule(kWrapperGuid, 1000, 0, image),                   // Its header is.
      Capsule(kWrapperGuid, kHeaderSize, 0, Bytes(10, 0xFF)),  // Wraps less than a header.
      Capsule(kWrapperGuid, kHeaderSize, 0, image),
  };
  sim::Firmware firmware;
  EXPECT_TRUE(FindFlashUpdateCapsule().empty());

  for (const Bytes& capsule : capsules) {
    // The entry carries only an address and a size, so `capsules` has to live as long as the
    // firmware may look at it.
    const EFI_HOB_UEFI_CAPSULE hob = {{EFI_HOB_TYPE_UEFI_CAPSULE, sizeof(hob)},
                                      reinterpret_cast<uintptr_t>(capsule.data()),
                                      capsule.size()};
    firmware.extra_hobs.insert(firmware.extra_hobs.end(), BytesOf(hob).begin(), BytesOf(hob).end());
  }
  // Entries and boot mode are set before the power cycle, which is when the platform hands them
  // over anew.
  firmware.boot_mode = BOOT_ON_FLASH_UPDATE;
  firmware.PowerCycle();
  EXPECT_EQ(GetHandOffBootMode(), BOOT_ON_FLASH_UPDATE);
  // What is found is the firmware capsule inside, with its own header and without the wrapper.
  EXPECT_EQ(CopyBytes(FindFlashUpdateCapsule()), image);
}

}  // namespace
