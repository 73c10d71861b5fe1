#pragma once

#include <cstdint>

#include "support/ansi_escape.h"

// The text attribute that results from this escape in a text of the given attribute.
uint8_t ApplyAnsiEscape(const AnsiColorEscape& escape, uint8_t attribute);
