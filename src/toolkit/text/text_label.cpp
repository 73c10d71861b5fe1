#include "toolkit/text/text_label.h"

#include <algorithm>

#include "SkCanvas.h"
#include "toolkit/rendering/blur_filter.h"
#include "toolkit/text/text_measure.h"

namespace {

// Added to the height of the lines when a label sizes itself.
constexpr int kHeightPadding = 4;
// Keeps the blur of the shadow inside its margin.
constexpr int kShadowClearance = 2;

}  // namespace

CTextLabel::CTextLabel(CWidget* parent) : CControl(parent) {
  SetClassTag(kClassTag);
  SetTextSize(kDefaultTextSize);
  GetWidget()->SetHasContent(true);
}

void CTextLabel::SetText(std::u16string_view text) {
  text = text.substr(0, text.find(u'\0'));
  if (text.empty() && text_.empty()) return;
  text_ = text;
  layout_.SetText(text_);
  SizeToText();
  GetWidget()->QueueRedraw();
}

void CTextLabel::SetLineSpacing(float factor, float extra_gap) {
  layout_.Format().line_spacing = factor;
  layout_.Format().line_gap = extra_gap;
}

void CTextLabel::SetShadow(Argb color, int margin) {
  shadow_color_ = color;
  shadow_margin_ = margin;
}

TextBox CTextLabel::BoxInside(int width, int height) const {
  const float left = margin_.x + left_indent_;
  const float top = margin_.y;
  return {left, top, left + width - 2 * margin_.x - right_inset_, top + height - 2 * margin_.y};
}

void CTextLabel::SizeToText() {
  CWidget& widget = *GetWidget();
  const int shadow = widget.GetDrawShadow() ? 2 * shadow_margin_ : 0;
  const auto fit_height = [&](const CWidget& room) {
    layout_.SetBox(BoxInside(room.GetWidth(), room.GetHeight()));
    const int lines = static_cast<int>(layout_.GetTextHeight());
    widget.SetHeight(lines + 2 * margin_.y + kHeightPadding + shadow);
  };
  const auto fit_width = [&] {
    const int line = MeasureTextWidth(layout_.GetText(), GetFont());
    widget.SetWidth(line + 2 * margin_.x - right_inset_ + shadow);
  };

  if (widget.GetAutoSize()) {
    fit_height(widget.GetParent() ? *widget.GetParent() : widget);
    fit_width();
  } else if (widget.GetAutoSizeHeight()) {
    fit_height(widget);
  } else if (widget.GetAutoSizeWidth()) {
    fit_width();
  }
}

void CTextLabel::LayOut(int offset) {
  const int width = GetWidget()->GetWidth();
  TextBox box = BoxInside(width, GetWidget()->GetHeight());
  layout_.SetBox(box);

  TextPlacement placement = TextPlacement::kTop;
  const float text_height = layout_.GetPlacedHeight(box.Height());
  if (v_align_ == Alignment::kCenter) {
    // This leaves the text at the bottom of its box, which the sizes in the page tables allow for.
    placement = TextPlacement::kBottom;
    box.top += (box.Height() - text_height) / 2;
  } else if (v_align_ == Alignment::kEnd) {
    box.top = box.bottom - text_height;
  }

  if (h_align_ == Alignment::kCenter || h_align_ == Alignment::kEnd) {
    const float line = MeasureTextWidth(layout_.GetText(), GetFont());
    box.left =
        std::max(box.left, h_align_ == Alignment::kEnd ? width - line : width / 2 - line / 2);
  }

  layout_.SetBox({box.left + offset, box.top + offset, box.right + offset, box.bottom + offset});
  layout_.BreakLines(placement);
}

const CTextLayout& CTextLabel::GetLayout() {
  LayOut(0);
  return layout_;
}

void CTextLabel::PaintShadow(SkCanvas& canvas) {
  const int offset = shadow_margin_ - kShadowClearance;
  SkPaint paint;
  paint.setColor(shadow_color_);
  paint.setMaskFilter(MakeBlurFilter(BlurStyle::kNormal, offset));
  LayOut(offset);
  layout_.DrawLines(canvas, paint, false);
}

void CTextLabel::Paint(SkCanvas& canvas) {
  const CWidget& widget = *GetWidget();
  SkPaint paint;
  paint.setColor(widget.GetForegroundColor());
  if (text_.empty()) {
    layout_.SetBox(BoxInside(widget.GetWidth(), widget.GetHeight()));
  } else {
    if (widget.GetDrawShadow()) PaintShadow(canvas);
    if (blur_radius_) paint.setMaskFilter(MakeBlurFilter(widget.GetTextBlurStyle(), *blur_radius_));
    LayOut(0);
    layout_.DrawLines(canvas, paint, true);
  }
  if (caret_shown_) layout_.DrawCaret(canvas, paint, caret_index_);
}
