#pragma once

#include "platform/protocols/post_service.h"

// The POST service's information box while the graphical setup runs. Each call paints and returns
// without reading any input, so it may come from a timer or from inside a flash write. An update
// without `box` gives EFI_UNSUPPORTED. There is no footer, and no key is ever reported.
EFI_STATUS EFIAPI ShowProgressInfoBox(PostInfoBoxAction action, const char16_t* title,
                                      const char16_t* text, const char16_t* footer, size_t percent,
                                      void** box, POST_KEY* pressed);
