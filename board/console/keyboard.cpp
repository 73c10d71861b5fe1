#include "board/console/keyboard.h"

#include <vector>

#include "board/console/input_trace.h"
#include "platform/event.h"
#include "platform/protocol.h"

namespace board {
namespace {

EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL* keyboard = nullptr;

// Touched at TPL_NOTIFY only: POST reads keys from a timer callback as well as from its main flow.
std::vector<KEY_CODE_DATA> pending;

void Queue(KEY_CODE_DATA stroke) {
  // The character already shows what Shift did to it, and "+" must match whichever key made it.
  if (stroke.Key.UnicodeChar > u' ') {
    stroke.KeyState.KeyShiftState &= ~(EFI_LEFT_SHIFT_PRESSED | EFI_RIGHT_SHIFT_PRESSED);
  }
  pending.push_back(stroke);
}

// Leaves the firmware's other strokes where they are, for programs that read the console directly.
bool HasStroke() {
  EFI_KEY_DATA typed{};
  if (pending.empty() && keyboard && !EFI_ERROR(keyboard->ReadKeyStrokeEx(keyboard, &typed))) {
    Queue({.Key = typed.Key, .KeyState = typed.KeyState});
  }
  if (pending.empty()) TraceEmptyKeyboard();
  return !pending.empty();
}

EFI_STATUS EFIAPI Reset(KEY_CODE_PROTOCOL*, bool) {
  const ScopedTpl guard(TPL_NOTIFY);
  while (HasStroke()) pending.clear();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Read(KEY_CODE_PROTOCOL*, KEY_CODE_DATA* stroke) {
  if (!stroke) return EFI_INVALID_PARAMETER;
  const ScopedTpl guard(TPL_NOTIFY);
  if (!HasStroke()) return EFI_NOT_READY;
  *stroke = pending.front();
  pending.erase(pending.begin());
  TraceKeyRead();
  return EFI_SUCCESS;
}

void EFIAPI SignalWhenPending(EFI_EVENT event, void*) {
  if (HasStroke()) gBS->SignalEvent(event);
}

KEY_CODE_PROTOCOL protocol = {Reset, Read, nullptr};

}  // namespace

void InstallKeyCodeProtocol() {
  StartInputTrace();
  keyboard = HandleProtocol<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>(gST->ConsoleInHandle);
  protocol.WaitForKey =
      ScopedEvent::Create(EVT_NOTIFY_WAIT, TPL_NOTIFY, SignalWhenPending).Release();
  InstallProtocol(gST->ConsoleInHandle, &protocol);
  // The driver was made for firmware with one console handle, and may take either for the other.
  if (gST->ConsoleOutHandle != gST->ConsoleInHandle) {
    InstallProtocol(gST->ConsoleOutHandle, &protocol);
  }
}

void InjectKeystroke(const KEY_CODE_DATA& stroke) {
  const ScopedTpl guard(TPL_NOTIFY);
  Queue(stroke);
}

}  // namespace board
