// The driver's POST service protocol.
#pragma once

#include <optional>
#include <string_view>

#include "platform/protocols/post_service.h"

// Writable: the graphical setup replaces some operations while it runs.
extern POST_SERVICE_PROTOCOL gPostService;

// The operations that POST uses itself, past any replacement.
EFI_STATUS EFIAPI ShowPostMessage(const char16_t* text);
EFI_STATUS EFIAPI DrawPostProgressBar();

// Shows a message box of a kPostBox* type through the installed protocol, which draws it
// graphically during setup. Returns the button chosen; nothing when the protocol is not installed.
std::optional<uint8_t> AskThroughPostService(std::u16string_view title, std::u16string_view text,
                                             uint8_t type);
