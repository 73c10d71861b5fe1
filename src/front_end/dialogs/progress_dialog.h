#pragma once

#include "platform/protocols/post_service.h"

// The POST service's information box while the graphical setup runs. Each call paints and returns.
EFI_STATUS EFIAPI ShowProgressInfoBox(PostInfoBoxAction action, const char16_t* title,
                                      const char16_t* text, const char16_t* footer, size_t percent,
                                      void** box, POST_KEY* pressed);
