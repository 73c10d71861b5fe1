#include "toolkit/keyboard/keyboard_bridge.h"

#include "board/console/keyboard.h"
#include "board/on_screen_keyboard/key_layout.h"
#include "board/on_screen_keyboard/on_screen_keyboard.h"
#include "board/pointer/platform_pointer.h"
#include "front_end/startup/pointer_device.h"
#include "platform/protocol.h"
#include "tests/toolkit/controls/control_fixture.h"
#include "toolkit/controls/edit_box.h"
#include "toolkit/keyboard/external_image_view.h"
#include "toolkit/rendering/screen_blitter.h"

namespace {

using enum AttributeId;
using NoKeyboard = ControlTest;

constexpr Argb kWindowColor = 0xFFF08040;
constexpr int kTitleHeight = board::kKeyboardHeight / 5;

// The bridge between the board's keyboard and pointer.
class KeyboardWindow : public ControlTest {
 protected:
  KeyboardWindow() {
    board::InstallKeyCodeProtocol();
    board::InstallPlatformPointer();
    board::InstallOnScreenKeyboard();
    OpenPointerDevice(1024, 768);
  }

  void ClickField(ValueRecord record, ValueType kind) {
    field_ = Add<CEditBox>({{kWidth, 250}, {kHeight, 28}});
    Bind(field_, std::move(record), kind, MakeTextValue(u""));
    Focus(field_);
    firmware.ClickAt(kOrigin + 10, kOrigin + 10);
    window_ = static_cast<CExternalImageView*>(Page()->GetLastChild()->GetDelegate());
  }

  // By its name or its character.
  void Tap(std::initializer_list<std::u16string_view> names) {
    const PixelRect keys = window_->GetKeyboardBounds();
    for (const auto name : names) {
      for (const board::ScreenKey& key : board::LayOutKeys()) {
        if (name == (key.name.empty() ? std::u16string_view(&key.character, 1) : key.name)) {
          firmware.ClickAt(keys.left + key.x + 5, keys.top + key.y + 5);
          ForwardStroke();
        }
      }
    }
  }

  // The event loop was started before there was a key-code protocol.
  void ForwardStroke() {
    auto* keys = HandleProtocol<KEY_CODE_PROTOCOL>(gST->ConsoleInHandle);
    KEY_CODE_DATA stroke{};
    if (keys->Read(keys, &stroke) == EFI_SUCCESS) Press(stroke.Key.UnicodeChar);
  }

  CEditBox* field_ = nullptr;
  CExternalImageView* window_ = nullptr;
};

TEST_F(NoKeyboard, RequestsFailAndThePointerStaysWithTheScene) {
  EXPECT_EQ(ToggleOnScreenKeyboard(), EFI_NOT_FOUND);
  EXPECT_FALSE(RoutePointerToOnScreenKeyboard(500, 600));
}

// The graphics output that the bridge lends the keyboard, caught on its way.
EFI_GRAPHICS_OUTPUT_PROTOCOL* gLent = nullptr;
decltype(ON_SCREEN_KEYBOARD_PROTOCOL::SetOutput) gSetOutput = nullptr;

EFI_STATUS EFIAPI CatchOutput(ON_SCREEN_KEYBOARD_PROTOCOL* keyboard,
                              EFI_GRAPHICS_OUTPUT_PROTOCOL* output, bool use) {
  gLent = output;
  return gSetOutput(keyboard, output, use);
}

TEST_F(KeyboardWindow, LendsAnOutputWhoseModesAreTheScreens) {
  auto* keyboard = LocateProtocol<ON_SCREEN_KEYBOARD_PROTOCOL>();
  gSetOutput = std::exchange(keyboard->SetOutput, CatchOutput);
  ClickField(TextLimits{0, 10}, ValueType::kText);
  ASSERT_NE(gLent, nullptr);
  EFI_GRAPHICS_OUTPUT_PROTOCOL* screen = GetScreenBlitter().GetOutput();
  ASSERT_NE(gLent, screen);

  const uint32_t current = screen->Mode->Mode;
  size_t size = 0;
  EFI_GRAPHICS_OUTPUT_MODE_INFORMATION* info = nullptr;
  ASSERT_EQ(gLent->QueryMode(gLent, current, &size, &info), EFI_SUCCESS);
  EXPECT_EQ(size, sizeof(*info));
  EXPECT_EQ(info->HorizontalResolution, screen->Mode->Info->HorizontalResolution);
  EXPECT_EQ(info->VerticalResolution, screen->Mode->Info->VerticalResolution);
  gBS->FreePool(info);
  EXPECT_EQ(gLent->QueryMode(gLent, screen->Mode->MaxMode, &size, &info), EFI_INVALID_PARAMETER);

  EXPECT_EQ(gLent->SetMode(gLent, current), EFI_SUCCESS);
  EXPECT_EQ(gLent->SetMode(gLent, screen->Mode->MaxMode), EFI_UNSUPPORTED);
  EXPECT_EQ(gLent->Mode, screen->Mode);
  keyboard->SetOutput = gSetOutput;
}

TEST_F(KeyboardWindow, TypesIntoAFieldAndLeavesNoPixelsBehind) {
  ClickField(TextLimits{0, 10}, ValueType::kText);
  EXPECT_EQ(PixelIn(window_, 100, kTitleHeight - 1), kWindowColor);
  EXPECT_NE(PixelIn(window_, 100, kTitleHeight), kWindowColor);

  Tap({u"Shift", u"a", u"b", u"Caps", u"c", u"1", u"x", u"Back"});
  EXPECT_EQ(field_->GetLabel()->GetText(), u"AbC1");
  Tap({u"Enter"});
  EXPECT_FALSE(IsOnScreenKeyboardShown());
  EXPECT_EQ(PixelIn(window_, 100, 5), kOpaqueBlack);
  EXPECT_EQ(PixelIn(window_, 100, 100), kOpaqueBlack);
}

// The owner may hand the text to a driver that asks about it in a box of its own: the keyboard's
// Enter answers that box while the report runs.
TEST_F(KeyboardWindow, StaysUpWhileTheFieldReportsItsTextAndGoesAfter) {
  ClickField(TextLimits{0, 10}, ValueType::kText);
  std::optional<bool> shown_in_report;
  Listen(field_, [&](OwnerEvent event, void*) {
    if (event == OwnerEvent::kActivated) shown_in_report = IsOnScreenKeyboardShown();
  });
  Tap({u"x", u"Enter"});
  EXPECT_EQ(shown_in_report, true);
  EXPECT_FALSE(IsOnScreenKeyboardShown());
}

TEST_F(KeyboardWindow, OffersLettersToAHexadecimalFieldButNotToADecimalOne) {
  ClickField(NumberRange{0, 0xFFFF, 1, DisplayBase::kHexadecimal}, ValueType::kUint16);
  Tap({u"a"});
  EXPECT_EQ(field_->GetLabel()->GetText(), u"0A");

  ClickField(NumberRange{0, 999, 1, DisplayBase::kUnsignedDecimal}, ValueType::kUint16);
  TakeEvents();
  Tap({u"a", u"Shift", u"7"});
  EXPECT_EQ(field_->GetLabel()->GetText(), u"07");
  EXPECT_THAT(TakeEvents(), ElementsAre(OwnerEvent::kEditing));
}

TEST_F(KeyboardWindow, IsDraggedByItsTitleAndStaysOnTheScreen) {
  ClickField(TextLimits{0, 10}, ValueType::kText);
  const PixelRect keys = window_->GetKeyboardBounds();
  EXPECT_FALSE(RoutePointerToOnScreenKeyboard(keys.left, keys.top + 1));
  EXPECT_TRUE(RoutePointerToOnScreenKeyboard(keys.left + 1, keys.top + 1));

  firmware.MoveTo(keys.left + 20, keys.top - 10).SetButton(sim::Button::kLeft, true);
  firmware.MoveTo(keys.left + 50, keys.top + 50)
      .MoveTo(1000, 3)
      .SetButton(sim::Button::kLeft, false);
  EXPECT_EQ(window_->GetWidget()->GetBounds().right, 1024);
  EXPECT_EQ(window_->GetKeyboardBounds(), window_->GetContentWidget()->GetBounds());
  EXPECT_EQ(window_->GetKeyboardBounds().top, kTitleHeight);
  Tap({u"q"});
  EXPECT_EQ(field_->GetLabel()->GetText(), u"q");
}

TEST_F(KeyboardWindow, StaysUpWhenTheUserAskedForIt) {
  ToggleOnScreenKeyboard();
  ClickField(TextLimits{0, 10}, ValueType::kText);
  GetEventLoop().DropFocus(field_->GetWidget());
  EXPECT_TRUE(IsOnScreenKeyboardShown());

  CloseOnScreenKeyboard();
  EXPECT_FALSE(window_->GetWidget()->IsVisible());
  firmware.ClickAt(kOrigin + 10, kOrigin + 10);
  EXPECT_TRUE(window_->GetWidget()->IsVisible());
}

TEST_F(KeyboardWindow, ClipsPartialDrawingToTheKeyboard) {
  ClickField(TextLimits{0, 10}, ValueType::kText);
  const PixelRect keys = window_->GetKeyboardBounds();
  const PixelRect corner = PixelRect::FromSize(keys.right - 1, keys.bottom - 1, 2, 2);
  const uint32_t drawn[] = {0xFF0000FF, 2, 3, 4};
  uint32_t read[4] = {};
  window_->CopyToKeyboardWindow(drawn, corner);
  window_->CopyFromKeyboardWindow(read, corner);
  EXPECT_THAT(read, ElementsAre(0xFF0000FF, 0, 0, 0));
  EXPECT_EQ(PixelIn(window_, keys.Width() + 1, kTitleHeight + keys.Height() - 1), 0xFF0000FF);
}

TEST_F(KeyboardWindow, HasThePageRedrawnWhenItsPictureStartsFromBlank) {
  auto* window = Add<CExternalImageView>({});
  window->SetKeyboard(LocateProtocol<ON_SCREEN_KEYBOARD_PROTOCOL>());
  const PixelRect keys = window->GetKeyboardBounds();
  const uint32_t drawn[] = {1, 2, 3, 4};
  window->CopyToKeyboardWindow(drawn, PixelRect::FromSize(keys.left, keys.top, 2, 2));
  EXPECT_EQ(gFakeHost.state_picture_refreshes, 1);
  window->CopyToKeyboardWindow(drawn, PixelRect::FromSize(keys.left + 2, keys.top, 2, 2));
  EXPECT_EQ(gFakeHost.state_picture_refreshes, 1);
}

TEST_F(KeyboardWindow, LeavesOutAPictureThatDoesNotFitInMemory) {
  ClickField(TextLimits{0, 10}, ValueType::kText);
  const PixelRect keys = window_->GetKeyboardBounds();
  const PixelRect corner = PixelRect::FromSize(keys.left, keys.top, 1, 1);
  const size_t limit = std::exchange(firmware.memory().pool_block_limit, 1024);
  const uint32_t drawn = 0xFF0000FF;
  window_->CopyToKeyboardWindow(&drawn, corner);
  window_->Refresh();
  firmware.memory().pool_block_limit = limit;

  uint32_t read = 7;
  window_->CopyFromKeyboardWindow(&read, corner);
  EXPECT_EQ(read, 7u);
  EXPECT_EQ(window_->GetKeyboardBounds(), window_->GetContentWidget()->GetBounds());
}

}  // namespace
