#include "text_ui/screen/text_layout.h"

#include <algorithm>

#include "setup_core/hii/string_width.h"
#include "text_ui/screen/ansi_escape.h"

namespace {

constexpr std::u16string_view kEllipsis = u"...";

size_t GlyphCells(char16_t character) { return TextCells({&character, 1}); }

// Takes the next piece of at most `width` cells off the front of a line.
std::u16string_view TakePiece(std::u16string_view& line, size_t width) {
  // A width too small for a glyph must not stall the caller.
  const size_t fitting = std::max<size_t>(CountCharsThatFit(line, width), 1);
  std::u16string_view piece = line.substr(0, fitting);
  size_t taken = piece.size();
  const size_t blank = piece.rfind(u' ');
  if (taken < line.size() && blank != piece.npos && blank > 0) {
    piece = piece.substr(0, blank);
    taken = blank + 1;
  }
  line.remove_prefix(taken);
  return piece;
}

}  // namespace

size_t TextCells(std::u16string_view text) { return GetStringPixelWidth(text) / kPixelsPerColumn; }

bool IsWideGlyph(char16_t character) { return GlyphCells(character) == 2; }

size_t CountCharsThatFit(std::u16string_view text, size_t cells) {
  size_t used = 0;
  for (size_t count = 0; count < text.size(); ++count) {
    used += GlyphCells(text[count]);
    if (used > cells) return count;
  }
  return text.size();
}

std::u16string_view CutToCells(std::u16string_view text, size_t cells) {
  return text.substr(0, CountCharsThatFit(text, cells));
}

std::u16string Ellipsize(std::u16string_view text, size_t limit, size_t keep) {
  if (TextCells(text) <= limit) return std::u16string(text);
  return std::u16string(CutToCells(text, keep)).append(kEllipsis);
}

std::u16string Ellipsize(std::u16string_view text, size_t limit) {
  return Ellipsize(text, limit, SaturatingSub(limit, kEllipsis.size()));
}

std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  while (!text.empty()) {
    lines.push_back(text.substr(0, text.find_first_of(u"\r\n")));
    text.remove_prefix(lines.back().size());
    if (text.starts_with(u'\r')) text.remove_prefix(1);
    if (text.starts_with(u'\n')) text.remove_prefix(1);
  }
  return lines;
}

std::vector<std::u16string> WrapString(std::u16string_view text, size_t width) {
  std::vector<std::u16string> wrapped;
  std::u16string carried;
  for (std::u16string_view line : SplitLines(text)) {
    do {
      const std::u16string_view piece = TakePiece(line, width);
      wrapped.push_back(ParseAnsiColorEscape(piece) ? std::u16string() : carried);
      wrapped.back().append(piece);
      carried = CopyAnsiEscape(wrapped.back());
    } while (!line.empty());
  }
  return wrapped;
}
