// The key-code protocol, over the firmware's Simple Text Input Ex.
#pragma once

#include "platform/protocols/key_code.h"

namespace board {

void InstallKeyCodeProtocol();

// Queues a stroke as if it had been typed; for the on-screen keyboard.
void InjectKeystroke(const KEY_CODE_DATA& stroke);

}  // namespace board
