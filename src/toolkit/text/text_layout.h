#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "support/key_action.h"
#include "toolkit/text/colored_text.h"
#include "toolkit/text/font.h"

struct TextBox {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  float Width() const { return right - left; }
  float Height() const { return bottom - top; }
};

enum class TextPlacement { kTop, kCenter, kBottom };

struct TextFormat {
  TextFont font;
  bool multi_line = true;
  bool word_break = true;
  // A line is font.size x line_spacing + line_gap high.
  float line_spacing = 1.0f;
  float line_gap = 4.0f;
};

// Indices count units of the text without its colour escapes.
struct TextLine {
  size_t start = 0;
  size_t end = 0;   // Before the newline or the space that closes the line.
  size_t next = 0;  // Where the following line starts.
  int baseline = 0;
};

// Breaks a text into lines inside a box, and draws them.
class CTextLayout {
 public:
  static constexpr size_t kMaxLines = 50;

  void SetText(std::u16string_view text) { text_ = ColoredText::Parse(text); }
  // Without its colour escapes.
  std::u16string_view GetText() const { return text_.plain; }
  TextFormat& Format() { return format_; }
  const TextFormat& Format() const { return format_; }
  const TextBox& GetBox() const { return box_; }
  void SetBox(const TextBox& box) { box_ = box; }

  // The lines that the whole text needs at the box's width: 0 when there is no width, 1 for an
  // empty text. A final newline starts none.
  size_t CountLines() const;
  float GetLineHeight() const;
  float GetTextHeight() const;
  // The height that placing the text allows for: text with more lines than `room` holds is placed
  // as its first line alone would be, so that the first lines are the ones shown.
  float GetPlacedHeight(float room) const;

  // Finds the lines that start inside the box. A final newline starts an empty one.
  void BreakLines(TextPlacement placement);
  std::span<const TextLine> Lines() const { return lines_; }

  // These use the lines last found, and count x from the start of the line.
  // The boundary between characters that is nearest to x.
  size_t CharIndexAt(size_t line, int x) const;
  // Where the caret lands when Up or Down moves it to `line`; 0 for another action.
  size_t CaretColumnAt(KeyAction direction, size_t line, int x) const;
  // With `use_escapes` off, all the text has the paint's colour.
  void DrawLines(SkCanvas& canvas, const SkPaint& paint, bool use_escapes) const;
  void DrawCaret(SkCanvas& canvas, const SkPaint& paint, size_t index) const;

 private:
  size_t WalkTo(const TextLine& line, int x) const;
  int WidthUpTo(const TextLine& line, size_t index) const;

  ColoredText text_;
  TextFormat format_;
  TextBox box_;
  std::vector<TextLine> lines_;
};
