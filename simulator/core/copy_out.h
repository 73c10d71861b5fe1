#pragma once

#include "platform/uefi/base.h"
#include "support/bytes.h"

namespace sim {

// Answers a call that passes a buffer and its size: the size becomes that of `data`, which is
// copied if it fits.
template <typename Size>
EFI_STATUS CopyOut(ConstByteSpan data, Size* size, void* buffer) {
  if (!size) return EFI_INVALID_PARAMETER;
  const bool fits = *size >= data.size();
  *size = data.size();
  if (!fits) return EFI_BUFFER_TOO_SMALL;
  if (!buffer && !data.empty()) return EFI_INVALID_PARAMETER;
  CopyInto({static_cast<uint8_t*>(buffer), data.size()}, data);
  return EFI_SUCCESS;
}

}  // namespace sim
