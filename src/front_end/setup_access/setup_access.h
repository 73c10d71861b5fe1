// The working values of the setup variables by name, as the setup-access protocol offers them.
#pragma once

#include <span>
#include <string_view>

#include "platform/variables/setup.h"

// The cache's own bytes; empty when there is no such variable.
std::span<uint8_t> FindCachedVariable(std::u16string_view name, const EFI_GUID& vendor);

// The same as a packed record; null when the variable is missing or shorter.
template <typename Record>
Record* FindCachedVariableAs(std::u16string_view name, const EFI_GUID& vendor) {
  static_assert(alignof(Record) == 1);
  const std::span<uint8_t> bytes = FindCachedVariable(name, vendor);
  return bytes.size() >= sizeof(Record) ? reinterpret_cast<Record*>(bytes.data()) : nullptr;
}

// A copy of the working "Setup". What the cache lacks of it reads as zeros.
SETUP_VARIABLE GetCachedSetup();

bool IsFormSlideAllowed();
