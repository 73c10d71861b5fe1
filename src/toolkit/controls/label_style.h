// How controls make and dress the labels that draw their texts.
#pragma once

#include "toolkit/core/control_style.h"
#include "toolkit/text/text_label.h"

// In design units, like the size given to CreateLabel.
inline constexpr int kDefaultLabelSize = 20;
// What a label wraps at until its control is given a width.
inline constexpr int kInitialLabelWidth = 300;

CTextLabel* CreateLabel(CWidget* parent, int text_size = kDefaultLabelSize,
                        Argb color = kDefaultTextColor);

// Hands over the font and the font size, as far as the style has them.
void ApplyFont(const ControlStyle& style, CTextLabel& label);

// Does nothing for kNoColor or the colour already in use.
void ShowTextColor(CTextLabel& label, Argb color);

// Keeps the text on one line, cut wherever the width ends.
void KeepOnOneLine(CTextLabel& label);
