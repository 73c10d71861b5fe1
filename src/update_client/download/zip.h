#pragma once

#include <string>

#include "platform/pool_buffer.h"

// Inflates the first entry of a ZIP archive. The outputs are written only on success, and every
// refusal is logged with its reason.
//
//   EFI_UNSUPPORTED        the entry is not deflated, is encrypted, or has a data descriptor or
//                          ZIP64 sizes
//   EFI_INVALID_PARAMETER  its name is not that of a plain file
//   EFI_VOLUME_CORRUPTED   the archive is cut short, or the entry is empty
//   EFI_CRC_ERROR          what came out is not what was packed
//   EFI_OUT_OF_RESOURCES   there is no room for it
EFI_STATUS UnzipFirstEntry(ConstByteSpan archive, std::u16string& name, PoolBuffer& content);
