// The colours of the dialogs and of the forms browser's controls.
#pragma once

#include <cstdint>

#include "text_ui/screen/attribute.h"

// Halves of text attributes. The functions of HOOK_GET_COLOR_SCHEME fill this in; the initial
// values are the standard scheme.
struct COLOR_SCHEME {
  uint8_t label_background = TextAttribute::kOnLightGrey;
  uint8_t label_foreground = TextAttribute::kDarkGrey;
  uint8_t current_tab_background = TextAttribute::kOnLightGrey;
  uint8_t current_tab_foreground = TextAttribute::kBlue;
  uint8_t focused_background = TextAttribute::kOnLightGrey;
  uint8_t focused_foreground = TextAttribute::kWhite;
  uint8_t background = TextAttribute::kOnLightGrey;
  uint8_t foreground = TextAttribute::kBlue;
  uint8_t prompt_background = TextAttribute::kOnLightGrey;
  uint8_t focused_prompt_foreground = TextAttribute::kWhite;
  uint8_t prompt_foreground = TextAttribute::kBlue;
  uint8_t edit_background = TextAttribute::kOnBlue;
  uint8_t edit_foreground = TextAttribute::kWhite;
  uint8_t popup_foreground = TextAttribute::kWhite;
  uint8_t popup_background = TextAttribute::kOnBlue;
};

// The board's scheme.
COLOR_SCHEME GetColorScheme();
