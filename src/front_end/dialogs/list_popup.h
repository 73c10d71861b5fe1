#pragma once

#include "platform/protocols/post_service.h"

// The POST service's menu while the graphical setup runs: a modal list to pick one item from.
// EFI_UNSUPPORTED when it is left without a choice.
EFI_STATUS EFIAPI ShowGraphicalMenu(void* strings, uint16_t title_id, uint16_t help_id,
                                    POST_MENU_ITEM* items, uint16_t item_count, uint16_t* selected);
