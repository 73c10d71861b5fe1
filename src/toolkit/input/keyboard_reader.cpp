#include "toolkit/input/keyboard_reader.h"

#include "platform/protocol.h"

KeyboardReader::KeyboardReader()
    : key_codes_(HandleProtocol<KEY_CODE_PROTOCOL>(gST->ConsoleInHandle)) {
  if (!key_codes_) {
    text_input_ = HandleProtocol<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>(gST->ConsoleInHandle);
  }
}

std::optional<KEY_CODE_DATA> KeyboardReader::Read() {
  if (!key_codes_) return ReadTextInput();
  const std::optional<KEY_CODE_DATA> key = ReadKeyCode();
  // Keys that repeat faster than the screen follows must not pile up.
  while (key && ReadKeyCode()) continue;
  return key;
}

std::optional<KEY_CODE_DATA> KeyboardReader::ReadKeyCode() {
  KEY_CODE_DATA key{};
  if (EFI_ERROR(key_codes_->Read(key_codes_, &key))) return std::nullopt;
  const bool only_state_changed = (key.KeyState.KeyToggleState & EFI_KEY_STATE_EXPOSED) &&
                                  key.Key.ScanCode == 0 && key.Key.UnicodeChar == 0;
  if (only_state_changed) return std::nullopt;
  return key;
}

std::optional<KEY_CODE_DATA> KeyboardReader::ReadTextInput() {
  EFI_KEY_DATA key{};
  if (!text_input_ || EFI_ERROR(text_input_->ReadKeyStrokeEx(text_input_, &key))) {
    return std::nullopt;
  }
  return KEY_CODE_DATA{.Key = key.Key, .KeyState = key.KeyState};
}
