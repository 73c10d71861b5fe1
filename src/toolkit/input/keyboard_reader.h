#pragma once

#include <optional>

#include "platform/protocols/key_code.h"

// Reads the console's keys through the key-code protocol or, without that, Simple Text Input Ex.
class KeyboardReader {
 public:
  KeyboardReader();

  bool HasKeyCodes() const { return key_codes_ != nullptr; }
  // The oldest pending stroke. The key-code protocol's later strokes are dropped.
  std::optional<KEY_CODE_DATA> Read();

 private:
  std::optional<KEY_CODE_DATA> ReadKeyCode();
  std::optional<KEY_CODE_DATA> ReadTextInput();

  KEY_CODE_PROTOCOL* key_codes_;
  EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL* text_input_ = nullptr;
};
