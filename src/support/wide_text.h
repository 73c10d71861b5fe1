// Numbers in UTF-16 texts, and their case.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

enum class NumberBase { kDecimal = 10, kHexadecimal = 16, kSignedDecimal = 32 };

// The number that the text begins with, up to the first character that is no digit; 0 when there
// is none. A negative number comes in two's complement.
uint64_t ParseWideNumber(std::u16string_view text, NumberBase base);

// Decimal, with a leading zero below 10.
std::u16string FormatTwoDigits(uint64_t value);

// Changes a-z to A-Z in place.
void UpperCaseString(std::span<char16_t> text);
