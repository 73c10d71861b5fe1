#include "support/text.h"

#include <algorithm>

#include "support/byte_reader.h"

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr char32_t kHighSurrogate = 0xD800;
constexpr char32_t kLowSurrogate = 0xDC00;
constexpr char32_t kSurrogateBits = 0x3FF;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;

bool IsSurrogate(char32_t unit, char32_t kind) { return (unit & ~kSurrogateBits) == kind; }

void AppendUtf8(std::string& text, char32_t code) {
  constexpr uint8_t kLeadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
  const int continuations = (code >= 0x80) + (code >= 0x800) + (code >= kFirstSupplementary);
  text += static_cast<char>(kLeadMarks[continuations] | code >> (6 * continuations));
  for (int i = continuations - 1; i >= 0; --i) {
    text += static_cast<char>(0x80 | (code >> (6 * i) & 0x3F));
  }
}

char32_t TakeUtf8(std::string_view& text) {
  const auto lead = static_cast<uint8_t>(text.front());
  text.remove_prefix(1);
  if (lead < 0x80) return lead;
  if (lead < 0xC0 || lead >= 0xF8) return kReplacementCharacter;
  const int continuations = 1 + (lead >= 0xE0) + (lead >= 0xF0);
  char32_t code = lead & (0x3F >> continuations);
  for (int i = 0; i < continuations; ++i) {
    if (text.empty() || (text.front() & 0xC0) != 0x80) return kReplacementCharacter;
    code = code << 6 | (text.front() & 0x3F);
    text.remove_prefix(1);
  }
  return code <= kLastCodePoint ? code : kReplacementCharacter;
}

template <typename Char>
std::basic_string<Char> TextFromBytes(ConstByteSpan bytes) {
  std::basic_string<Char> text;
  ByteReader in(bytes);
  while (const auto unit = in.Read<Char>()) text += unit;
  return text;
}

template <typename View>
bool SameLetters(View a, View b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](auto x, auto y) { return ToAsciiUpper(x) == ToAsciiUpper(y); });
}

}  // namespace

std::u16string AsciiToWideString(std::string_view text) {
  const ConstByteSpan bytes = ElementBytes(text);
  return {bytes.begin(), bytes.end()};
}

std::string WideToAsciiString(std::u16string_view text) { return {text.begin(), text.end()}; }

std::string ToUtf8(std::u16string_view text) {
  std::string result;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t code = text[i];
    if (IsSurrogate(code, kHighSurrogate) && i + 1 < text.size() &&
        IsSurrogate(text[i + 1], kLowSurrogate)) {
      code = kFirstSupplementary + ((code & kSurrogateBits) << 10 | (text[++i] & kSurrogateBits));
    }
    AppendUtf8(result, code);
  }
  return result;
}

std::u16string FromUtf8(std::string_view text) {
  std::u16string result;
  while (!text.empty()) {
    char32_t code = TakeUtf8(text);
    if (code >= kFirstSupplementary) {
      result += static_cast<char16_t>(kHighSurrogate | (code - kFirstSupplementary) >> 10);
      code = kLowSurrogate | (code & kSurrogateBits);
    }
    result += static_cast<char16_t>(code);
  }
  return result;
}

std::u16string Utf16FromBytes(ConstByteSpan bytes) { return TextFromBytes<char16_t>(bytes); }

std::string AsciiFromBytes(ConstByteSpan bytes) { return TextFromBytes<char>(bytes); }

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) { return SameLetters(a, b); }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) { return SameLetters(a, b); }
