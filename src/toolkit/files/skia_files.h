// Skia's file layer (sk_fopen and its kin), supplied by the file port.
#pragma once

#include <string_view>

#include "SkData.h"

// The contents of a file of the file port, read through Skia's file stream; null on failure.
sk_sp<SkData> ReadPortFile(std::string_view name);
