#pragma once

#include <string>

#include "support/bytes.h"

// A signed image of this build as another version, dated 01/02/2026. `options` go to
// tools/make_update.py. Ends the program when that fails.
Bytes MakeUpdateImage(const std::string& version, const std::string& options = "");
