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

constexpr uint32_t kShiftKeys = EFI_LEFT_SHIFT_PRESSED | EFI_RIGHT_SHIFT_PRESSED;

// Against Caps Lock, the case of a letter tells whether Shift was held.
bool IsShiftedLetter(const KEY_CODE_DATA& stroke) {
  const char16_t character = stroke.Key.UnicodeChar;
  const bool upper = character >= u'A' && character <= u'Z';
  if (!upper && (character < u'a' || character > u'z')) return false;
  const uint8_t toggles = stroke.KeyState.KeyToggleState;
  const bool caps_lock =
      (toggles & EFI_TOGGLE_STATE_VALID) != 0 && (toggles & EFI_CAPS_LOCK_ACTIVE) != 0;
  return upper != caps_lock;
}

// The driver compares the shift state of every key: "." with Shift is not "." and a boot option's
// hot key may ask for Shift and a letter. The stock firmware leaves Shift out of a letter that it
// changed, so that is put back. Other characters keep what the firmware says: their layout is its
// own, and it gives "+" from the main keys without Shift.
void Queue(KEY_CODE_DATA stroke) {
  uint32_t& shift_state = stroke.KeyState.KeyShiftState;
  if ((shift_state & EFI_SHIFT_STATE_VALID) != 0 && (shift_state & kShiftKeys) == 0 &&
      IsShiftedLetter(stroke)) {
    shift_state |= EFI_LEFT_SHIFT_PRESSED;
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
