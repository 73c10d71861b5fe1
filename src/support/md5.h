#pragma once

#include <array>

#include "support/bytes.h"

using Md5Digest = std::array<uint8_t, 16>;

// RFC 1321. Here only because CHAP demands it; it protects nothing.
Md5Digest Md5(ConstByteSpan message);
