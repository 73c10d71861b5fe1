#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/core/control.h"
#include "toolkit/text/text_layout.h"

// The one control that draws text, in its widget's foreground colour. The setters only store: what
// they change shows with the next SetText or redraw.
class CTextLabel final : public CControl {
 public:
  static constexpr ClassTag kClassTag = ClassTag::kTextLabel;

  explicit CTextLabel(CWidget* parent);

  // Copies the text and sizes the widget to it, as far as the widget's auto-size flags ask.
  void SetText(std::u16string_view text);
  // As it was given, colour escapes included.
  const std::u16string& GetText() const { return text_; }

  const TextFont& GetFont() const { return layout_.Format().font; }
  int GetTextSize() const { return GetFont().size; }
  void SetTextSize(int size) { layout_.Format().font.size = size; }
  void SetFontId(const std::optional<EFI_GUID>& id) { layout_.Format().font.id = id; }
  void SetMultiLine(bool multi_line) { layout_.Format().multi_line = multi_line; }
  void SetWordBreak(bool word_break) { layout_.Format().word_break = word_break; }
  void SetLineSpacing(float factor, float extra_gap);

  // Of the text inside the label's widget.
  void SetHAlign(Alignment alignment) { h_align_ = alignment; }
  void SetVAlign(Alignment alignment) { v_align_ = alignment; }
  void SetMargins(int horizontal, int vertical) { margin_ = {horizontal, vertical}; }
  void SetLeftIndent(int indent) { left_indent_ = indent; }
  int GetRightInset() const { return right_inset_; }
  void SetRightInset(int inset) { right_inset_ = inset; }

  // The shadow is drawn when the widget's draw-shadow flag is set.
  void SetShadow(Argb color, int margin);
  // In the widget's text blur style; nothing for sharp text.
  void SetBlurRadius(std::optional<int> radius) { blur_radius_ = radius; }
  void SetCaretShown(bool shown) { caret_shown_ = shown; }
  // The caret stands before this unit.
  void SetCaretIndex(size_t index) { caret_index_ = index; }

  // The text broken into lines as it would be painted now.
  const CTextLayout& GetLayout();

  void Paint(SkCanvas& canvas) override;

 private:
  static constexpr int kDefaultTextSize = 18;

  TextBox BoxInside(int width, int height) const;
  void SizeToText();
  void LayOut(int offset);
  void PaintShadow(SkCanvas& canvas);

  std::u16string text_;
  CTextLayout layout_;
  Alignment h_align_ = Alignment::kStart;
  Alignment v_align_ = Alignment::kCenter;
  PixelPoint margin_;
  int left_indent_ = 0;
  int right_inset_ = 0;
  Argb shadow_color_ = kOpaqueBlack;
  int shadow_margin_ = 4;
  std::optional<int> blur_radius_;
  bool caret_shown_ = false;
  size_t caret_index_ = 0;
};
