#pragma once

#include <cstdint>
#include <span>

// The TrueType file of Droid Sans (Latin only), carried in the driver's own data.
std::span<const uint8_t> BuiltinFont();
