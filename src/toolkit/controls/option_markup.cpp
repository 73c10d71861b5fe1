/*
 * Reads instructions that sit at fixed character positions at the start of an option's text.
 * HexField turns the digits into numbers, and what follows the header is returned as a view, not a
 * copy, so the option's text must outlive the result. ParseFixedTextMarkup relies on
 * HasMarkupEntry for the length that its direct indexing needs.
 */
#include "toolkit/controls/option_markup.h"

#include "support/text.h"

namespace {

constexpr size_t kKindAt = 2;
constexpr size_t kLengthAt = 4;
constexpr size_t kLengthDigits = 2;
constexpr size_t kColorAt = 7;
constexpr size_t kBackgroundAt = 16;
constexpr size_t kColorDigits = 8;
constexpr size_t kColoredTextAt = 25;

constexpr size_t kOptionsWithMarkupEntry = 3;
constexpr size_t kFixedTextAt = 13;
constexpr size_t kLongestFixedText = 128;
constexpr Argb kFixedTextRed = 0xffff0037;

// Anything but a digit or an upper-case hexadecimal letter counts as 0.
uint32_t ParseHexDigit(char16_t c) { return IsAsciiLower(c) ? 0 : HexDigitValue(c).value_or(0); }

uint32_t HexField(std::u16string_view text, size_t at, size_t digits) {
  uint32_t value = 0;
  // The first digit is the highest: "1F" gives 1 * 16 + 15 = 31. Eight digits just fill the 32
  // bits.
  for (const char16_t c : text.substr(at, digits)) value = value * 16 + ParseHexDigit(c);
  return value;
}

}  // namespace

std::optional<ColoredOption> ParseOptionColourMarkup(std::u16string_view text) {
  if (!text.starts_with(u"[:C") || text.size() < kColoredTextAt) return std::nullopt;
  // substr stops at the end of the text, so a length of 1F before five characters gives those
  // five.
  return ColoredOption{text.substr(kColoredTextAt, HexField(text, kLengthAt, kLengthDigits)),
                       HexField(text, kColorAt, kColorDigits),
                       HexField(text, kBackgroundAt, kColorDigits)};
}

bool HasMarkupEntry(const OptionList& options) {
  if (options.entries.size() != kOptionsWithMarkupEntry) return false;
  const auto& text = options.entries.back().text;
  return text && text->starts_with(u"[:") && text->size() >= kFixedTextAt &&
         (*text)[kFixedTextAt - 1] == u']';
}

std::optional<FixedText> ParseFixedTextMarkup(const OptionList& options) {
  if (!HasMarkupEntry(options)) return std::nullopt;
  const std::u16string_view text = *options.entries.back().text;
  if (text[kKindAt] == u'N') return std::nullopt;
  const size_t length = HexField(text, kLengthAt, kLengthDigits);
  // A length of FF, which is 255, is cut to 128.
  return FixedText{text.substr(kFixedTextAt, std::min(length, kLongestFixedText)),
                   text[kColorAt] == u'R' ? kFixedTextRed : kOpaqueWhite};
}
