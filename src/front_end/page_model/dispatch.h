#pragma once

#include "front_end/page_model/item.h"

// The owner callback of every bound control: turns the event into a call of the item.
void DispatchNodeEvent(Ref<PageModelItem> item, OwnerEvent event, void* parameter);

// Hands the key being handled to the hot-key table, unless a modal dialog is open.
void OfferKeyToHotKeys();

// False while the editor of a date or time is open: a timed refresh would overwrite it.
extern bool gRefreshEnabled;
