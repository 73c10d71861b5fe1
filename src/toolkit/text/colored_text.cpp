#include "toolkit/text/colored_text.h"

#include <iterator>

#include "support/ansi_escape.h"

namespace {

constexpr size_t kFirstColorCode = 30;
constexpr Argb kEscapeColors[] = {
    0xff000000, 0xffff0037, 0xff178918, 0xfffff100, 0xff5bebe5, 0xfff421cc, 0xff08e0e0, 0xff9e9e9e,
    0xff101010, 0xff1010ff, 0xff10ff10, 0xff10ffff, 0xffff1010, 0xffff10f0, 0xffffff10, 0xffffffff,
};

Argb ColorOf(uint8_t code) {
  const size_t index = code - kFirstColorCode;
  return kEscapeColors[index < std::size(kEscapeColors) ? index : 0];
}

}  // namespace

ColoredText ColoredText::Parse(std::u16string_view text) {
  ColoredText result;
  result.plain.reserve(text.size());
  while (!text.empty()) {
    const std::optional<AnsiColorEscape> escape = ParseAnyAnsiEscape(text);
    if (!escape) {
      result.plain += text.front();
    } else if (escape->foreground) {
      result.changes.push_back({result.plain.size(), ColorOf(*escape->foreground)});
    }
    text.remove_prefix(escape ? escape->length : 1);
  }
  return result;
}
