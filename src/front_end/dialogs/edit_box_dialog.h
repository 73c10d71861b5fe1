#pragma once

#include <span>

#include "platform/uefi/hii.h"

class PageModelNode;

// Asks for one line of text, and waits. `text` gets what fits of it and a terminator, and is left
// alone when the user cancels. Without `strings` the last title and message are used again.
void ShowEditBox(EFI_HII_HANDLE strings, uint16_t title_id, uint16_t message_id,
                 std::span<char16_t> text);

void OnEditBoxOk(PageModelNode& button);
