// Conversions and comparisons of the two kinds of text in the firmware: UTF-16 and ASCII.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "support/bytes.h"

// One unit for each byte, and the low byte of each unit.
std::u16string AsciiToWideString(std::string_view text);
std::string WideToAsciiString(std::u16string_view text);

std::string ToUtf8(std::u16string_view text);
// A malformed sequence becomes U+FFFD.
std::u16string FromUtf8(std::string_view text);

// The text stored in `bytes`, up to its terminator or, without one, to the end.
std::u16string Utf16FromBytes(ConstByteSpan bytes);
std::string AsciiFromBytes(ConstByteSpan bytes);

// A view of a text that the firmware handed over and that may be null.
inline std::u16string_view ViewOf(const char16_t* text) { return text ? text : u""; }

constexpr bool IsAsciiDigit(char32_t c) { return c >= '0' && c <= '9'; }
constexpr bool IsAsciiLower(char32_t c) { return c >= 'a' && c <= 'z'; }
constexpr bool IsAsciiUpper(char32_t c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsPrintableAscii(char32_t c) { return c >= ' ' && c <= '~'; }

template <typename Char>
constexpr Char ToAsciiUpper(Char c) {
  return IsAsciiLower(c) ? static_cast<Char>(c - 'a' + 'A') : c;
}

template <typename Char>
constexpr Char ToAsciiLower(Char c) {
  return IsAsciiUpper(c) ? static_cast<Char>(c - 'A' + 'a') : c;
}

constexpr std::optional<uint8_t> HexDigitValue(char32_t c) {
  if (IsAsciiDigit(c)) return c - '0';
  const char32_t upper = ToAsciiUpper(c);
  if (upper >= 'A' && upper <= 'F') return upper - 'A' + 10;
  return std::nullopt;
}

// Only the ASCII letters have a case here.
bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
