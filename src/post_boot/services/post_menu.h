#pragma once

#include "platform/protocols/post_service.h"

// The text-mode back end of the POST service's menu. EFI_UNSUPPORTED when no item is to be shown.
EFI_STATUS RunPostMenu(void* strings, uint16_t title_id, uint16_t help_id, POST_MENU_ITEM* items,
                       uint16_t item_count, uint16_t* selected);
