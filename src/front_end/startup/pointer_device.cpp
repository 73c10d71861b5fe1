/*
 * Presents the platform's pointer to the event loop as a device that reports a state when
 * something changes. Opening locates the protocol, sets range, speed and mode, takes a first
 * reading and only then registers the one device object. Reads, suspending, resuming and closing
 * all go through the shared protocol pointer, so they need a successful open before them; the busy
 * query also works without one.
 */
#include "front_end/startup/pointer_device.h"

#include "platform/protocol.h"
#include "toolkit/input/event_loop.h"
#include "toolkit/keyboard/keyboard_bridge.h"

PLATFORM_POINTER_PROTOCOL* gPlatformPointer = nullptr;

namespace {

class CPlatformPointerDevice final : public IPointerDevice {
 public:
  // What the pointer says before the setup is on the screen is no event.
  void Synchronize() {
    last_position_ = ReadPosition();
    last_button_ = ReadButton();
  }

  std::optional<PointerState> ReadState() override {
    const PixelPoint position = ReadPosition();
    const bool over_keyboard = RoutePointerToOnScreenKeyboard(position.x, position.y);
    // Over the keyboard the button counts as none, so that a press on a key does not also act on
    // what lies beneath it.
    const PointerButtonCode button = over_keyboard ? PointerButtonCode::kNone : ReadButton();
    // Over the keyboard a state goes out even if nothing has changed.
    if (!over_keyboard && position == last_position_ && button == last_button_) return std::nullopt;

    last_position_ = position;
    last_button_ = button;
    return PointerState{.x = position.x,
                        .y = position.y,
                        .left = button == PointerButtonCode::kLeft,
                        .right = button == PointerButtonCode::kRight,
                        .third = button == PointerButtonCode::kMiddle,
                        .wheel_up = button == PointerButtonCode::kWheelUp,
                        .wheel_down = button == PointerButtonCode::kWheelDown};
  }

 private:
  static PixelPoint ReadPosition() {
    uint32_t x = 0, y = 0, z = 0;
    // ReadButton does not poll, so it relies on a ReadPosition just before it.
    gPlatformPointer->Poll(gPlatformPointer);
    gPlatformPointer->GetPosition(gPlatformPointer, &x, &y, &z);
    return {static_cast<int>(x), static_cast<int>(y)};
  }

  static PointerButtonCode ReadButton() {
    PointerButtonCode button = PointerButtonCode::kNone;
    gPlatformPointer->GetButtonCode(gPlatformPointer, &button);
    return button;
  }

  PixelPoint last_position_;
  PointerButtonCode last_button_ = PointerButtonCode::kNone;
};

CPlatformPointerDevice device;

}  // namespace

bool OpenPointerDevice(int screen_width, int screen_height) {
  gPlatformPointer = LocateProtocol<PLATFORM_POINTER_PROTOCOL>();
  if (!gPlatformPointer) return false;
  gPlatformPointer->SetRange(gPlatformPointer, 0, 0, screen_width, screen_height);
  gPlatformPointer->SetSpeed(gPlatformPointer, kPointerNormalSpeed);
  gPlatformPointer->SetMode(gPlatformPointer, PointerMode::kActive);
  device.Synchronize();
  GetEventLoop().SetPointerDevice(&device);
  return true;
}

void ClosePointerDevice() {
  // Detached before the pointer is cleared, since ReadState uses it without a check.
  GetEventLoop().SetPointerDevice(nullptr);
  gPlatformPointer->Clear(gPlatformPointer);
  gPlatformPointer = nullptr;
}

void SuspendPointerDevice() {
  gPlatformPointer->Stop(gPlatformPointer);
  gPlatformPointer->Clear(gPlatformPointer);
}

void ResumePointerDevice() {
  gPlatformPointer->SetSpeed(gPlatformPointer, kPointerNormalSpeed);
  gPlatformPointer->Start(gPlatformPointer);
}

bool IsPointerBusy() { return gPlatformPointer && gPlatformPointer->IsBusy(gPlatformPointer); }
