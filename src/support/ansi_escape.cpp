#include "support/ansi_escape.h"

namespace {

constexpr std::u16string_view kIntroducer = u"\x1B[";
constexpr std::u16string_view kWrittenOutIntroducer = u"\\x1b[";
constexpr size_t kMaxEscapeLength = 11;

std::optional<AnsiColorEscape> Parse(std::u16string_view text, std::u16string_view introducer) {
  if (!text.starts_with(introducer)) return std::nullopt;
  const size_t end = text.find(u'm');
  if (end == text.npos) return std::nullopt;

  AnsiColorEscape escape{.length = end + 1};
  std::optional<uint8_t> number;
  size_t field = 0;
  for (const char16_t character : text.substr(introducer.size(), end - introducer.size())) {
    if (character != u';') {
      number = static_cast<uint8_t>(number.value_or(0) * 10 + character - u'0');
      continue;
    }
    if (field == 0) escape.intensity = number;
    if (field == 1) escape.foreground = number;
    ++field;
    number.reset();
  }
  escape.background = number;
  return escape;
}

}  // namespace

std::optional<AnsiColorEscape> ParseAnsiColorEscape(std::u16string_view text) {
  return Parse(text.substr(0, kMaxEscapeLength), kIntroducer);
}

std::optional<AnsiColorEscape> ParseAnyAnsiEscape(std::u16string_view text) {
  if (auto escape = ParseAnsiColorEscape(text)) return escape;
  return Parse(text, kWrittenOutIntroducer);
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
