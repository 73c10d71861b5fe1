// The queue of changes to form packages. The HII database reports them from inside its own calls,
// where nothing may be parsed.
#pragma once

#include <vector>

#include "platform/uefi/hii.h"

struct PACKAGE_NOTIFY_NODE {
  EFI_HII_HANDLE hii_handle;
  EFI_HII_DATABASE_NOTIFY_TYPE type;

  bool is_removal() const { return type == EFI_HII_DATABASE_NOTIFY_REMOVE_PACK; }
};

EFI_STATUS RegisterPackageNotifies();
void UnregisterPackageNotifies();

// Coalesces the queue: empties it, and returns the changes that still matter, oldest first. For
// one form set those are at most a removal and then an arrival.
std::vector<PACKAGE_NOTIFY_NODE> ProcessPendingPackageNotifies();
