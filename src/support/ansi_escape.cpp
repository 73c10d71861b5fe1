#include "support/ansi_escape.h"

namespace {

constexpr std::u16string_view kIntroducer = u"\x1B[";
constexpr std::u16string_view kWrittenOutIntroducer = u"\\x1b[";
// Counted from the start of the escape, the "m" included. Writing ESC out takes four characters
// more, of which the colour only allows three.
constexpr size_t kMaxEscapeLength = 11;
constexpr size_t kMaxWrittenOutColorLength = 13;

// A field is a decimal number, or empty. One that is not, or that no byte holds, names nothing.
std::optional<uint8_t> ReadField(std::u16string_view digits) {
  if (digits.empty()) return std::nullopt;
  unsigned number = 0;
  for (const char16_t digit : digits) {
    if (digit < u'0' || digit > u'9') return kUnknownAnsiCode;
    number = number * 10 + (digit - u'0');
    if (number > kUnknownAnsiCode) return kUnknownAnsiCode;
  }
  return static_cast<uint8_t>(number);
}

std::optional<AnsiColorEscape> Parse(std::u16string_view text, std::u16string_view introducer) {
  if (!text.starts_with(introducer)) return std::nullopt;
  const size_t end = text.find(u'm');
  if (end == text.npos) return std::nullopt;

  AnsiColorEscape escape{.length = end + 1};
  std::u16string_view fields = text.substr(introducer.size(), end - introducer.size());
  for (size_t field = 0;; ++field) {
    const size_t separator = fields.find(u';');
    if (separator == fields.npos) break;
    const std::optional<uint8_t> number = ReadField(fields.substr(0, separator));
    if (field == 0) escape.intensity = number;
    if (field == 1) escape.foreground = number;
    fields.remove_prefix(separator + 1);
  }
  escape.background = ReadField(fields);
  return escape;
}

}  // namespace

std::optional<AnsiColorEscape> ParseAnsiColorEscape(std::u16string_view text) {
  return Parse(text.substr(0, kMaxEscapeLength), kIntroducer);
}

std::optional<AnsiColorEscape> ParseAnyAnsiEscape(std::u16string_view text) {
  if (auto escape = ParseAnsiColorEscape(text)) return escape;
  auto escape = Parse(text, kWrittenOutIntroducer);
  // Too long to colour, but still taken out of the text, as StripAnsiEscapes does.
  if (escape && escape->length > kMaxWrittenOutColorLength) {
    escape->intensity = escape->foreground = escape->background = std::nullopt;
  }
  return escape;
}

std::u16string CopyAnsiEscape(std::u16string_view text) {
  std::u16string_view last;
  for (; !text.empty(); text.remove_prefix(1)) {
    if (const auto escape = ParseAnsiColorEscape(text)) last = text.substr(0, escape->length);
  }
  return std::u16string(last);
}

std::u16string StripAnsiEscapes(std::u16string_view text) {
  std::u16string stripped;
  stripped.reserve(text.size());
  while (!text.empty()) {
    const auto escape = ParseAnyAnsiEscape(text);
    if (!escape) stripped += text.front();
    text.remove_prefix(escape ? escape->length : 1);
  }
  return stripped;
}
