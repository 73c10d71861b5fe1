#include "toolkit/controls/label_style.h"

#include "toolkit/core/screen_scale.h"

CTextLabel* CreateLabel(CWidget* parent, int text_size, Argb color) {
  auto* label = CreateControl<CTextLabel>(parent);
  label->SetTextSize(ScaledY(text_size));
  label->GetWidget()->SetForegroundColor(color);
  return label;
}

void ApplyFont(const ControlStyle& style, CTextLabel& label) {
  if (style.font) label.SetFontId(style.font);
  if (style.font_size != 0) label.SetTextSize(style.font_size);
  label.GetWidget()->QueueRedraw();
}

void ShowTextColor(CTextLabel& label, Argb color) {
  CWidget* widget = label.GetWidget();
  if (color != kNoColor && color != widget->GetForegroundColor()) widget->SetForegroundColor(color);
}

void KeepOnOneLine(CTextLabel& label) {
  label.SetMultiLine(false);
  label.SetWordBreak(false);
}
