// The text-mode back ends of the POST service's boxes; post_service.h describes their arguments.
#pragma once

#include "platform/protocols/post_service.h"

struct ENGINE_MESSAGE;

EFI_STATUS DrawMessageBox(const char16_t* title, const char16_t* text, uint8_t type,
                          uint8_t* result);

EFI_STATUS DrawMessageBoxEx(const char16_t* title, const char16_t* text, const char16_t* footer,
                            uint32_t flags, uint8_t type, const uint16_t* button_ids,
                            size_t button_count, const POST_KEY* keys, size_t key_count,
                            uint8_t* result, POST_KEY* pressed);

EFI_STATUS DrawTextBox(const char16_t* title, const char16_t* text, size_t seconds,
                       EFI_EVENT* timer);

EFI_STATUS DrawInfoBox(PostInfoBoxAction action, const char16_t* title, const char16_t* text,
                       const char16_t* footer, size_t percent, void** box, POST_KEY* pressed);

// Draws a box without buttons and returns. It takes the place of the last such box, and a timer
// ends it unless `seconds` is 0.
EFI_STATUS ShowPassiveBox(const ENGINE_MESSAGE& message, size_t seconds,
                          EFI_EVENT* timer = nullptr);
