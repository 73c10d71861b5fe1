// The board's functions on the hooks of setup.
#pragma once

#include "platform/uefi/base.h"
#include "support/bytes.h"

struct COLOR_SCHEME;

EFI_STATUS GetDefaultColorScheme(COLOR_SCHEME& scheme);

// Counts the saves in "SetUpdateCountVar".
void IncrementSetupUpdateCount();

// The working value of a setup variable itself, as the setup-access protocol hands it out. Empty
// without that protocol or that variable.
ByteSpan FindWorkingValue(const char16_t* name, const EFI_GUID& vendor);

// The same as a byte-aligned record; null when the value is too short for one.
template <typename Record>
Record* FindWorkingRecord(const char16_t* name, const EFI_GUID& vendor) {
  static_assert(alignof(Record) == 1);
  const ByteSpan value = FindWorkingValue(name, vendor);
  return value.size() >= sizeof(Record) ? reinterpret_cast<Record*>(value.data()) : nullptr;
}
