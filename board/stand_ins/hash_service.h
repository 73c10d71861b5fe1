#pragma once

#include <array>

#include "platform/protocols/platform_hash.h"
#include "support/bytes.h"

namespace board {

using Sha256Digest = std::array<uint8_t, PLATFORM_HASH_PROTOCOL::kSha256Size>;
Sha256Digest Sha256(ConstByteSpan data);

// The same as the platform's hash protocol.
void InstallHashService();

}  // namespace board
