#include "board/pointer/platform_pointer.h"

#include "board/console/input_trace.h"
#include "board/on_screen_keyboard/on_screen_keyboard.h"
#include "board/pointer/pointer_queue.h"
#include "platform/event.h"
#include "platform/protocol.h"

namespace board {
namespace {

constexpr uint32_t kFastestSpeed = 16;

struct Axis {
  uint32_t start;
  uint32_t length;

  uint32_t ToPixel(int position) const {
    return start + static_cast<uint32_t>(uint64_t{length} * position / kTabletExtent);
  }
};

// Filled from the USB driver's timer, so touched at TPL_NOTIFY only.
PointerQueue queue;
Axis horizontal = {0, 1024};
Axis vertical = {0, 768};
int speed = kPointerNormalSpeed;
PointerMode mode = PointerMode::kActive;

void OnReport(const PointerReport& report) {
  const ScopedTpl guard(TPL_NOTIFY);
  if (mode != PointerMode::kSuspended) queue.Add(report, speed);
}

void AdvanceQueue() {
  const ScopedTpl guard(TPL_NOTIFY);
  if (queue.Advance() && queue.empty()) TracePointerRead();
}

EFI_STATUS EFIAPI Poll(PLATFORM_POINTER_PROTOCOL*) {
  AdvanceQueue();
  ServeOnScreenKeyboard();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Clear(PLATFORM_POINTER_PROTOCOL*) {
  const ScopedTpl guard(TPL_NOTIFY);
  queue.Clear();
  return EFI_SUCCESS;
}

// A new reader starts with this call, and must not get the clicks from before its time.
EFI_STATUS EFIAPI SetRange(PLATFORM_POINTER_PROTOCOL* self, uint32_t left, uint32_t top,
                           uint32_t width, uint32_t height) {
  horizontal = {left, width};
  vertical = {top, height};
  return Clear(self);
}

EFI_STATUS EFIAPI Start(PLATFORM_POINTER_PROTOCOL*) {
  return AttachUsbPointers(OnReport) ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI Stop(PLATFORM_POINTER_PROTOCOL*) {
  DetachUsbPointers();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetPosition(PLATFORM_POINTER_PROTOCOL*, uint32_t* x, uint32_t* y, uint32_t* z) {
  if (!x || !y) return EFI_INVALID_PARAMETER;
  *x = horizontal.ToPixel(queue.current().x);
  *y = vertical.ToPixel(queue.current().y);
  if (z) *z = 0;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetSpeed(PLATFORM_POINTER_PROTOCOL*, uint32_t new_speed) {
  if (new_speed == 0 || new_speed > kFastestSpeed) return EFI_INVALID_PARAMETER;
  speed = static_cast<int>(new_speed);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetButtonCode(PLATFORM_POINTER_PROTOCOL*, PointerButtonCode* code) {
  if (!code) return EFI_INVALID_PARAMETER;
  *code = queue.current().code;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetMode(PLATFORM_POINTER_PROTOCOL* self, PointerMode new_mode) {
  mode = new_mode;
  return mode == PointerMode::kSuspended ? Clear(self) : EFI_SUCCESS;
}

bool EFIAPI IsBusy(PLATFORM_POINTER_PROTOCOL*) {
  return queue.current().code != PointerButtonCode::kNone;
}

PLATFORM_POINTER_PROTOCOL protocol = {
    .Poll = Poll,
    .SetRange = SetRange,
    .Start = Start,
    .Stop = Stop,
    .GetPosition = GetPosition,
    .SetSpeed = SetSpeed,
    .GetButtonCode = GetButtonCode,
    .Clear = Clear,
    .SetMode = SetMode,
    .IsBusy = IsBusy,
};

}  // namespace

void InstallPlatformPointer() {
  protocol.Present = !EFI_ERROR(Start(&protocol));
  InstallProtocol(&protocol);
}

}  // namespace board
