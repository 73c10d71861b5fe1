#include "toolkit/text/text_measure.h"

#include <string_view>

namespace {

constexpr char16_t kFirstHighSurrogate = 0xD800;
constexpr char16_t kFirstLowSurrogate = 0xDC00;
constexpr int kSurrogateCount = 0x400;
constexpr char32_t kFirstPairedCodePoint = 0x10000;

constexpr std::u16string_view kEllipsis = u"\u2026";

bool StartsWithSurrogate(std::u16string_view text, char16_t first) {
  return !text.empty() && text.front() >= first && text.front() < first + kSurrogateCount;
}

bool IsSpace(char32_t character) { return character != 0 && character <= U' '; }

// Marks that close what goes before them, which a line of text without blanks may not start with.
bool IsClosingMark(char32_t character) {
  constexpr std::u32string_view kClosingMarks = U"、。，．：；！？）」』】〕〉》ー";
  return kClosingMarks.find(character) != kClosingMarks.npos;
}

}  // namespace

char32_t TakeCodePoint(std::u16string_view& text) {
  const char32_t unit = text.front();
  const bool is_pair = StartsWithSurrogate(text, kFirstHighSurrogate) &&
                       StartsWithSurrogate(text.substr(1), kFirstLowSurrogate);
  const char32_t character = is_pair ? kFirstPairedCodePoint +
                                           (unit - kFirstHighSurrogate) * kSurrogateCount +
                                           (text[1] - kFirstLowSurrogate)
                                     : unit;
  text.remove_prefix(is_pair ? 2 : 1);
  return character;
}

// Advances are summed without a side-bearing correction between neighbours. Skia would apply one
// (its device-kerning flag), but FreeType reports the side-bearing changes only from its
// autohinter; our glyphs are hinted by the font's own instructions, which leave them at zero, so
// the correction would be nothing for every pair at every size, and cost a lookup per pair.
int MeasureTextWidth(std::u16string_view text, const TextFont& font) {
  int width = 0;
  while (!text.empty()) width += font.Advance(TakeCodePoint(text));
  return width;
}

size_t CountGlyphsThatFit(std::u16string_view text, const TextFont& font, float width) {
  std::u16string_view rest = text;
  for (int used = 0; !rest.empty();) {
    used += font.Advance(TakeCodePoint(rest));
    if (used >= width) break;
  }
  return text.size() - rest.size();
}

size_t FindWordBreak(std::u16string_view text, const TextFont& font, float width) {
  if (const size_t newline = text.find(u'\n'); newline != text.npos) {
    text = text.substr(0, newline + 1);
  }

  std::u16string_view rest = text;
  size_t word_start = 0;
  size_t previous_start = 0;
  for (int used = 0; !rest.empty();) {
    const size_t start = text.size() - rest.size();
    const char32_t character = TakeCodePoint(rest);
    size_t end = text.size() - rest.size();
    used += font.Advance(character);
    if (used <= width) {
      if (IsSpace(character)) word_start = end;
      previous_start = start;
      continue;
    }
    if (IsSpace(character)) {
      while (end < text.size() && IsSpace(text[end])) ++end;
      return end;
    }
    if (word_start != 0) return word_start;
    if (start == 0) return end;
    // The character before the mark goes along to the next line.
    if (IsClosingMark(character) && previous_start != 0) return previous_start;
    return start;
  }
  return text.size();
}

std::u16string ElideToWidth(std::u16string_view text, const TextFont& font, float width,
                            KeptPart kept) {
  if (MeasureTextWidth(text, font) <= width) return std::u16string(text);
  const float room = width - static_cast<float>(MeasureTextWidth(kEllipsis, font));
  int used = 0;
  if (kept == KeptPart::kStart) {
    std::u16string_view rest = text;
    while (!rest.empty()) {
      std::u16string_view after = rest;
      used += font.Advance(TakeCodePoint(after));
      if (static_cast<float>(used) > room) break;
      rest = after;
    }
    return std::u16string(text.substr(0, text.size() - rest.size())).append(kEllipsis);
  }
  size_t start = text.size();
  while (start > 0) {
    size_t before = start - 1;
    const bool pair = before > 0 && StartsWithSurrogate(text.substr(before), kFirstLowSurrogate) &&
                      StartsWithSurrogate(text.substr(before - 1), kFirstHighSurrogate);
    if (pair) --before;
    used += MeasureTextWidth(text.substr(before, start - before), font);
    if (static_cast<float>(used) > room) break;
    start = before;
  }
  return std::u16string(kEllipsis).append(text.substr(start));
}
