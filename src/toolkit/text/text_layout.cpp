#include "toolkit/text/text_layout.h"

#include <algorithm>

#include "SkCanvas.h"
#include "toolkit/text/text_measure.h"

namespace {

constexpr int kCaretHeight = 16;

size_t NextLineLength(std::u16string_view text, const TextFont& font, float width, bool by_words) {
  return by_words ? FindWordBreak(text, font, width) : CountGlyphsThatFit(text, font, width);
}

}  // namespace

size_t CTextLayout::CountLines() const {
  if (box_.Width() <= 0) return 0;
  const bool by_words = format_.word_break || !format_.multi_line;
  std::u16string_view rest = GetText();
  size_t count = 0;
  do {
    rest.remove_prefix(NextLineLength(rest, format_.font, box_.Width(), by_words));
    ++count;
  } while (!rest.empty());
  return count;
}

float CTextLayout::GetLineHeight() const {
  return format_.font.size * format_.line_spacing + format_.line_gap;
}

float CTextLayout::GetTextHeight() const { return CountLines() * GetLineHeight(); }

float CTextLayout::GetPlacedHeight(float room) const {
  const float height = GetTextHeight();
  return height > room ? std::min(height, GetLineHeight()) : height;
}

void CTextLayout::BreakLines(TextPlacement placement) {
  lines_.clear();
  const std::u16string_view text = GetText();
  if (box_.Width() <= 0 || text.empty()) return;

  float top = box_.top;
  if (placement != TextPlacement::kTop) {
    // A text that wraps, between words or anywhere, is placed with all its lines that fit.
    const float slack =
        box_.Height() - (format_.multi_line ? GetPlacedHeight(box_.Height()) : GetLineHeight());
    top += placement == TextPlacement::kCenter ? slack / 2 : slack;
  }

  const float ascent = format_.font.Ascent();
  for (size_t start = 0; lines_.size() < kMaxLines;) {
    const size_t next =
        start + NextLineLength(text.substr(start), format_.font, box_.Width(), format_.word_break);
    const char16_t last = next > start ? text[next - 1] : 0;
    const bool closed = last == u'\n' || (last == u' ' && next < text.size());
    lines_.push_back({start, closed ? next - 1 : next, next, SkScalarRoundToInt(top + ascent)});

    start = next;
    top += GetLineHeight();
    const bool goes_on = start < text.size() ? top < box_.bottom : last == u'\n';
    if (!format_.multi_line || !goes_on) break;
  }
}

int CTextLayout::WidthUpTo(const TextLine& line, size_t index) const {
  return MeasureTextWidth(GetText().substr(line.start, index - line.start), format_.font);
}

// The first boundary that lies at or beyond x, or the end of the line.
size_t CTextLayout::WalkTo(const TextLine& line, int x) const {
  if (x <= 0) return line.start;
  return line.start +
         CountGlyphsThatFit(GetText().substr(line.start, line.end - line.start), format_.font, x);
}

size_t CTextLayout::CharIndexAt(size_t line_number, int x) const {
  if (line_number >= lines_.size()) return 0;
  const TextLine& line = lines_[line_number];
  const size_t index = WalkTo(line, x);
  if (index == line.start) return index;
  return x - WidthUpTo(line, index - 1) < WidthUpTo(line, index) - x ? index - 1 : index;
}

size_t CTextLayout::CaretColumnAt(KeyAction direction, size_t line_number, int x) const {
  if (line_number >= lines_.size()) return 0;
  const TextLine& line = lines_[line_number];
  const size_t index = WalkTo(line, x);
  const bool at_break = index == GetText().size() || GetText()[index] == u'\n';
  if (WidthUpTo(line, index) == x || at_break || direction == KeyAction::kUp) return index;
  return direction == KeyAction::kDown ? std::max(index, line.start + 1) - 1 : 0;
}

void CTextLayout::DrawLines(SkCanvas& canvas, const SkPaint& paint, bool use_escapes) const {
  SkPaint run_paint = paint;
  auto change = use_escapes ? text_.changes.begin() : text_.changes.end();
  for (const TextLine& line : lines_) {
    float x = SkScalarFloorToScalar(box_.left);
    for (size_t start = line.start; start < line.end;) {
      for (; change != text_.changes.end() && change->index <= start; ++change) {
        run_paint.setColor(change->color);
      }
      const size_t end =
          change == text_.changes.end() ? line.end : std::min(line.end, change->index);
      x += format_.font.Draw(canvas, GetText().substr(start, end - start), x, line.baseline,
                             run_paint);
      start = end;
    }
  }
}

void CTextLayout::DrawCaret(SkCanvas& canvas, const SkPaint& paint, size_t index) const {
  const auto draw = [&](int x, float baseline) {
    const float left = SkScalarFloorToScalar(box_.left) + x;
    canvas.drawRect(SkRect::MakeXYWH(left, baseline - kCaretHeight, 1, kCaretHeight), paint);
  };
  if (GetText().empty()) return draw(0, SkScalarRoundToScalar(box_.top + format_.font.Ascent()));
  for (const TextLine& line : lines_) {
    if (index >= line.start && index <= line.end)
      return draw(WidthUpTo(line, index), line.baseline);
  }
}
