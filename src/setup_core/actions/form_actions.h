// Applying or discarding one form, with every form that can be reached from it.
#pragma once

#include "platform/uefi/base.h"

// Writes the working value of each control to its store. Write errors are not reported.
EFI_STATUS ApplyForm(uint32_t page_index);

// Puts the stored value of each control back into the working cache.
EFI_STATUS DiscardForm(uint32_t page_index);
