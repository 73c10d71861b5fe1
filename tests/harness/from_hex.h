#pragma once

#include <string>

#include "support/bytes.h"
#include "support/text.h"

// Pairs of hexadecimal digits, with blanks wherever they help the reader.
inline Bytes FromHex(std::string text) {
  std::erase(text, ' ');
  Bytes bytes;
  for (size_t i = 0; i < text.size(); i += 2)
    bytes.push_back(*HexDigitValue(text[i]) << 4 | *HexDigitValue(text[i + 1]));
  return bytes;
}
