#include "support/wide_text.h"

#include "support/text.h"

uint64_t ParseWideNumber(std::u16string_view text, NumberBase base) {
  if (base == NumberBase::kSignedDecimal) {
    const bool negative = text.starts_with(u'-');
    const uint64_t magnitude = ParseWideNumber(text.substr(negative), NumberBase::kDecimal);
    return negative ? 0 - magnitude : magnitude;
  }
  const auto radix = static_cast<uint8_t>(base);
  uint64_t number = 0;
  for (const char16_t character : text) {
    const std::optional<uint8_t> digit = HexDigitValue(character);
    if (!digit || *digit >= radix) break;
    number = number * radix + *digit;
  }
  return number;
}

std::u16string FormatTwoDigits(uint64_t value) {
  std::u16string text;
  for (; value != 0 || text.size() < 2; value /= 10) text.insert(text.begin(), u'0' + value % 10);
  return text;
}

void UpperCaseString(std::span<char16_t> text) {
  for (char16_t& character : text) character = ToAsciiUpper(character);
}
