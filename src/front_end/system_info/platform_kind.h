#pragma once

#include "platform/protocols/board_register.h"

// Unknown when the board does not say. `top_bit` is the highest bit of the same register.
PlatformKind ReadPlatformKind(bool* top_bit = nullptr);

bool IsFamily17hModel8();
