#pragma once

#include <string>

#include "platform/protocols/post_service.h"

// Opens or updates the box, and serves it until a timer's handler closes it.
EFI_STATUS ShowProgress(PostInfoBoxAction action, const char16_t* title, const char16_t* text,
                        size_t percent, void** box);

// The POST service's information box while the graphical setup runs. Each call paints and returns
// without reading any input, so it may come from a timer or from inside a flash write. An update
// without `box` gives EFI_UNSUPPORTED. There is no footer, and no key is ever reported.
EFI_STATUS EFIAPI ShowProgressInfoBox(PostInfoBoxAction action, const char16_t* title,
                                      const char16_t* text, const char16_t* footer, size_t percent,
                                      void** box, POST_KEY* pressed);

// An update of the information box that shows `line` where the percentage goes, with the bar
// empty: for progress that is counted but has no whole to be a part of.
EFI_STATUS ShowProgressLine(const char16_t* title, const char16_t* text, std::u16string line,
                            void** box);
