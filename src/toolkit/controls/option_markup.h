// Option texts that carry instructions for the list and the combo box. They come from other
// drivers' strings, so a text that is too short for its header counts as plain.
#pragma once

#include <optional>
#include <string_view>

#include "toolkit/core/argb.h"
#include "toolkit/values/value_record.h"

// "[:C-nn-AAAAAAAA-BBBBBBBB]text": nn characters of text in colour A on colour B, all hexadecimal.
struct ColoredOption {
  std::u16string_view text;
  Argb text_color;
  Argb background;
};
std::optional<ColoredOption> ParseOptionColourMarkup(std::u16string_view text);

// Whether the last of exactly three options is no choice but a "[:..........]" instruction.
bool HasMarkupEntry(const OptionList& options);

// "[:X-nn-R----]text" as that entry: the combo box shows nn characters of text, in red for "R", in
// place of its choice. Nothing when "N" stands for "X".
struct FixedText {
  std::u16string_view text;
  Argb color;
};
std::optional<FixedText> ParseFixedTextMarkup(const OptionList& options);
