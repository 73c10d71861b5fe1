#pragma once

#include <deque>

#include "platform/uefi/services.h"
#include "simulator/core/thunk.h"
#include "simulator/devices/key.h"

namespace sim {

// The console input: Simple Text Input and its extension over one buffer.
class Keyboard {
 public:
  explicit Keyboard(EFI_SYSTEM_TABLE& system_table);

  // Only puts the key into the buffer; no time passes.
  void Queue(Key key) { buffer_.push_back(key); }
  bool empty() const { return buffer_.empty(); }

 private:
  EFI_STATUS Reset(bool extended_verification);
  EFI_STATUS Read(EFI_INPUT_KEY* key);
  EFI_STATUS ReadWithState(EFI_KEY_DATA* key);

  Implemented<EFI_SIMPLE_TEXT_INPUT_PROTOCOL> input_{this};
  Implemented<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL> extended_input_{this};
  std::deque<Key> buffer_;
};

}  // namespace sim
