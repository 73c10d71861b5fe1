// Applying or discarding one form, with every form that can be reached from it.
#pragma once

#include "platform/uefi/base.h"

// Writes the working value of each control to its store. Write errors are not reported. The
// values of questions without a store are left to their driver, and are no change any more.
EFI_STATUS ApplyForm(uint32_t page_index);

// Puts the stored value of each control back into the working cache. The values of questions
// without a store are left to their driver, as ApplyForm() leaves them.
EFI_STATUS DiscardForm(uint32_t page_index);

// Whether the working value of another driver's store holds a change of an interactive question
// since the store was last read or written. Its driver was told of the change through its
// callback and may keep it in its own state until it is saved, which a read of the store rebuilds
// from what is stored (IPv6 so forgets an interface ID): such a store is not read meanwhile.
bool HoldsToldChange(uint32_t index);
