#pragma once

#include <string_view>

#include "platform/uefi/hii.h"

// Sets a string, cut to 1023 characters, in every language that its package lists. A language that
// lacks the string ends that silently; only a package whose languages cannot be read is an error.
// To change what one node shows, SetNodeText is the shorter way.
EFI_STATUS SetHiiStringAllLanguages(EFI_HII_HANDLE package, uint16_t id, std::u16string_view text);
