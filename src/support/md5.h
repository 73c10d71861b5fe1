#pragma once

#include <array>

#include "support/bytes.h"

using Md5Digest = std::array<uint8_t, 16>;

// RFC 1321. Here because CHAP demands it, and to tell two states of NVRAM apart; it protects
// nothing.
Md5Digest Md5(ConstByteSpan message);
