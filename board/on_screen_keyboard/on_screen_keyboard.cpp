#include "board/on_screen_keyboard/on_screen_keyboard.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "board/console/keyboard.h"
#include "board/on_screen_keyboard/keyboard_picture.h"
#include "platform/protocol.h"
#include "platform/protocols/on_screen_keyboard.h"

namespace board {
namespace {

constexpr uint32_t kBottomMargin = 48;

class Keyboard : public ON_SCREEN_KEYBOARD_PROTOCOL {
 public:
  Keyboard();

  // A key types once, when the left button goes down on it.
  void Serve() {
    if (!Shown) return;
    const ScreenKey* under_pointer = nullptr;
    const bool held = ReadPointer(under_pointer);
    if (held == std::exchange(held_, held)) return;
    pressed_ = held && under_pointer && IsAvailable(*under_pointer) ? under_pointer : nullptr;
    if (pressed_) Press(*pressed_);
    Present();
  }

 private:
  // Adapts a member function to a slot of the protocol.
  template <auto kMember, typename... Arguments>
  static EFI_STATUS EFIAPI Call(ON_SCREEN_KEYBOARD_PROTOCOL* self, Arguments... arguments) {
    return (static_cast<Keyboard*>(self)->*kMember)(arguments...);
  }

  EFI_STATUS OnStart() {
    if (!output_) return EFI_NOT_READY;
    const auto& screen = *output_->Mode->Info;
    x_ = (std::max(screen.HorizontalResolution, kKeyboardWidth) - kKeyboardWidth) / 2;
    y_ = std::max(screen.VerticalResolution, kKeyboardHeight + kBottomMargin) - kKeyboardHeight -
         kBottomMargin;
    picture_.emplace();
    return EFI_SUCCESS;
  }

  EFI_STATUS OnStop() {
    OnHide();
    picture_.reset();
    pointer_ = nullptr;
    return EFI_SUCCESS;
  }

  EFI_STATUS OnShow() {
    if (!picture_) return EFI_NOT_STARTED;
    Shown = true;
    Present();
    return EFI_SUCCESS;
  }

  EFI_STATUS OnHide() {
    if (std::exchange(Shown, false)) Blt(nullptr);
    pressed_ = nullptr;
    held_ = shift_ = false;
    return EFI_SUCCESS;
  }

  EFI_STATUS OnSetInputMode(OnScreenKeyboardMode mode) {
    if (mode > OnScreenKeyboardMode::kText) return EFI_INVALID_PARAMETER;
    if (std::exchange(mode_, mode) != mode) Present();
    return EFI_SUCCESS;
  }

  EFI_STATUS OnGetSize(uint32_t* width, uint32_t* height) {
    *width = kKeyboardWidth;
    *height = kKeyboardHeight;
    return EFI_SUCCESS;
  }

  EFI_STATUS OnMove(uint32_t, uint32_t y, uint32_t x) {
    x_ = x;
    y_ = y;
    return EFI_SUCCESS;
  }

  EFI_STATUS OnGetPosition(uint32_t, uint32_t* y, uint32_t* x) {
    *x = x_;
    *y = y_;
    return EFI_SUCCESS;
  }

  EFI_STATUS OnSetPointer(PLATFORM_POINTER_PROTOCOL* pointer) {
    // A touch arrives already pressed, and may be over by the next poll.
    if (!std::exchange(pointer_, pointer)) Serve();
    return EFI_SUCCESS;
  }

  EFI_STATUS OnSetOutput(EFI_GRAPHICS_OUTPUT_PROTOCOL* output, bool use) {
    output_ = use ? output : nullptr;
    return EFI_SUCCESS;
  }

  EFI_STATUS OnPaint(EFI_GRAPHICS_OUTPUT_BLT_PIXEL** pixels) {
    if (!picture_) return EFI_NOT_STARTED;
    DrawKeys();
    if (*pixels) {
      std::copy(picture_->pixels().begin(), picture_->pixels().end(), *pixels);
    } else {
      *pixels = picture_->pixels().data();
    }
    return EFI_SUCCESS;
  }

  // Whether the left button is down over the keyboard.
  bool ReadPointer(const ScreenKey*& under_pointer) const {
    uint32_t x = 0, y = 0, z = 0;
    auto button = PointerButtonCode::kNone;
    if (!pointer_ || EFI_ERROR(pointer_->GetPosition(pointer_, &x, &y, &z)) ||
        EFI_ERROR(pointer_->GetButtonCode(pointer_, &button))) {
      return false;
    }
    for (const ScreenKey& key : keys_) {
      if (key.Contains(x - x_, y - y_)) under_pointer = &key;
    }
    return button == PointerButtonCode::kLeft;
  }

  // Only the decimal mode takes keys away.
  bool IsAvailable(const ScreenKey& key) const {
    if (mode_ != OnScreenKeyboardMode::kDecimal) return true;
    if (key.kind != ScreenKey::Kind::kStroke) return false;
    return key.character < u' ' ||
           std::u16string_view(u"0123456789+-").find(key.character) != std::u16string_view::npos;
  }

  bool ShiftApplies() const { return shift_ && mode_ != OnScreenKeyboardMode::kDecimal; }

  char16_t CharacterOf(const ScreenKey& key) const {
    const bool letter = key.character >= u'a' && key.character <= u'z';
    return ShiftApplies() != (caps_lock_ && letter) ? key.shifted : key.character;
  }

  void Press(const ScreenKey& key) {
    if (key.kind == ScreenKey::Kind::kShift) {
      shift_ = !shift_;
    } else if (key.kind == ScreenKey::Kind::kCapsLock) {
      caps_lock_ = !caps_lock_;
    } else {
      // As with a real keyboard, Shift is used up by a key that it gives another character.
      const bool report_shift = ShiftApplies() && key.character == key.shifted && !key.name.empty();
      KEY_CODE_DATA stroke{.Key = {key.scan_code, CharacterOf(key)}};
      stroke.KeyState.KeyShiftState =
          EFI_SHIFT_STATE_VALID | (report_shift ? EFI_LEFT_SHIFT_PRESSED : 0);
      InjectKeystroke(stroke);
      shift_ = false;
    }
  }

  KeyLook LookOf(const ScreenKey& key) const {
    if (!IsAvailable(key)) return KeyLook::kUnavailable;
    const bool latched = (key.kind == ScreenKey::Kind::kShift && shift_) ||
                         (key.kind == ScreenKey::Kind::kCapsLock && caps_lock_);
    return latched || &key == pressed_ ? KeyLook::kDown : KeyLook::kNormal;
  }

  void DrawKeys() {
    for (const ScreenKey& key : keys_) {
      const char16_t character = CharacterOf(key);
      picture_->DrawKey(key, key.name.empty() ? std::u16string_view(&character, 1) : key.name,
                        LookOf(key));
    }
  }

  void Present() {
    if (!Shown) return;
    DrawKeys();
    Blt(picture_->pixels().data());
  }

  // No pixels tell the output's owner that the keyboard has gone.
  void Blt(EFI_GRAPHICS_OUTPUT_BLT_PIXEL* pixels) {
    if (!output_) return;
    output_->Blt(output_, pixels, EfiBltBufferToVideo, 0, 0, x_, y_, kKeyboardWidth,
                 kKeyboardHeight, 0);
  }

  const std::vector<ScreenKey> keys_ = LayOutKeys();
  std::optional<KeyboardPicture> picture_;  // from Start to Stop
  EFI_GRAPHICS_OUTPUT_PROTOCOL* output_ = nullptr;
  PLATFORM_POINTER_PROTOCOL* pointer_ = nullptr;
  OnScreenKeyboardMode mode_ = OnScreenKeyboardMode::kNone;
  uint32_t x_ = 0;
  uint32_t y_ = 0;
  const ScreenKey* pressed_ = nullptr;
  bool held_ = false;
  bool shift_ = false;
  bool caps_lock_ = false;
};

Keyboard::Keyboard()
    : ON_SCREEN_KEYBOARD_PROTOCOL{.Start = Call<&Keyboard::OnStart>,
                                  .Show = Call<&Keyboard::OnShow>,
                                  .Hide = Call<&Keyboard::OnHide>,
                                  .SetInputMode = Call<&Keyboard::OnSetInputMode>,
                                  .GetSize = Call<&Keyboard::OnGetSize>,
                                  .Move = Call<&Keyboard::OnMove>,
                                  .GetPosition = Call<&Keyboard::OnGetPosition>,
                                  .SetPointer = Call<&Keyboard::OnSetPointer>,
                                  .Stop = Call<&Keyboard::OnStop>,
                                  .SetOutput = Call<&Keyboard::OnSetOutput>,
                                  .Paint = Call<&Keyboard::OnPaint>} {}

std::optional<Keyboard> gKeyboard;

}  // namespace

EFI_STATUS InstallOnScreenKeyboard() {
  return InstallProtocol<ON_SCREEN_KEYBOARD_PROTOCOL>(&gKeyboard.emplace());
}

void ServeOnScreenKeyboard() {
  if (gKeyboard) gKeyboard->Serve();
}

}  // namespace board
