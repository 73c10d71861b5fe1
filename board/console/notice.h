// The little that the board and its programs say on the text console themselves.
#pragma once

#include <string>

#include "platform/uefi/console.h"

namespace board {

// Shows the text on an empty screen, and forgets the keys typed so far.
void ShowNotice(const std::u16string& text);

EFI_INPUT_KEY WaitForKey();

}  // namespace board
