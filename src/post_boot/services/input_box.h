#pragma once

#include "platform/protocols/post_service.h"

// The text-mode back end of the POST service's box of input fields. EFI_UNSUPPORTED without a
// package or fields, and when the box does not fit on the screen.
EFI_STATUS RunListSelection(void* strings, uint16_t title_id, POST_INPUT_FIELD* fields,
                            size_t field_count, POST_INPUT_VALIDATOR validate);
