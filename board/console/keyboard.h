// The key-code protocol, over the firmware's Simple Text Input Ex.
#pragma once

#include <string_view>

#include "platform/uefi/console.h"

namespace board {

void InstallKeyCodeProtocol();

// Queues a stroke as if it had been typed; for the on-screen keyboard.
void InjectKey(EFI_INPUT_KEY key, uint32_t shift_state = 0);

// Swallows every stroke until `password` has been typed. An empty password unlocks.
void LockKeyboard(std::u16string_view password);
bool KeyboardIsLocked();

}  // namespace board
