#include "text_ui/input/key_input.h"

#include "platform/protocol.h"

namespace {

constexpr uint32_t kModifierPairs[] = {
    EFI_RIGHT_SHIFT_PRESSED | EFI_LEFT_SHIFT_PRESSED,
    EFI_RIGHT_CONTROL_PRESSED | EFI_LEFT_CONTROL_PRESSED,
    EFI_RIGHT_ALT_PRESSED | EFI_LEFT_ALT_PRESSED,
    EFI_RIGHT_LOGO_PRESSED | EFI_LEFT_LOGO_PRESSED,
};

constexpr size_t kKeyWaitMicroseconds = 50'000;
constexpr size_t kKeyPollMicroseconds = 5'000;

bool HasNoKey(const KEY_CODE_DATA& key) {
  return key.Key.ScanCode == SCAN_NULL && key.Key.UnicodeChar == 0;
}

// WaitForEvent fails above TPL_APPLICATION, and dialogs are also shown from notifications.
bool PollForKey(KEY_CODE_PROTOCOL* keyboard) {
  for (size_t waited = 0; waited < kKeyWaitMicroseconds; waited += kKeyPollMicroseconds) {
    if (!EFI_ERROR(gBS->CheckEvent(keyboard->WaitForKey))) return true;
    gBS->Stall(kKeyPollMicroseconds);
  }
  return false;
}

}  // namespace

bool MatchKeyShiftState(uint32_t shift_state, uint32_t expected) {
  shift_state &= ~EFI_SHIFT_STATE_VALID;
  expected &= ~EFI_SHIFT_STATE_VALID;
  for (const uint32_t pair : kModifierPairs) {
    if ((expected & pair) == pair && (shift_state & pair) != 0) shift_state |= pair;
  }
  return shift_state == expected;
}

bool MatchKey(const KEY_CODE_DATA& key, uint16_t scan_code, char16_t character,
              uint32_t shift_state) {
  return key.Key.ScanCode == scan_code && key.Key.UnicodeChar == character &&
         MatchKeyShiftState(key.KeyState.KeyShiftState, shift_state);
}

bool IsStateOnlyKey(const KEY_CODE_DATA& key) {
  return key.EfiKey == kEfiKeyCapsLock || key.EfiKey == kEfiKeyNumLock ||
         key.EfiKey == kEfiKeyScrollLock || HasNoKey(key);
}

EFI_STATUS ReadKeyWithTimeout(KEY_CODE_DATA& key) {
  auto* keyboard = HandleProtocol<KEY_CODE_PROTOCOL>(gST->ConsoleInHandle);
  if (!keyboard) return EFI_UNSUPPORTED;
  if (!PollForKey(keyboard)) return EFI_NOT_READY;

  KEY_CODE_DATA read{};
  const EFI_STATUS status = keyboard->Read(keyboard, &read);
  if (EFI_ERROR(status)) return status;
  if ((read.KeyState.KeyToggleState & EFI_KEY_STATE_EXPOSED) != 0 && HasNoKey(read))
    return EFI_NOT_READY;
  key = read;

  while (!EFI_ERROR(keyboard->Read(keyboard, &read))) {
  }
  return EFI_SUCCESS;
}
