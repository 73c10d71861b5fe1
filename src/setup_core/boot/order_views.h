// The boot, legacy and driver orders as the working cache holds them: a disabled entry shows as
// the disabled marker. Each function takes the order's variable index.
#pragma once

#include "platform/uefi/base.h"
#include "support/bytes.h"

// Turns a stored order into its view, in place.
void MarkDisabledEntries(uint32_t index, ByteSpan order);

// Makes the default order the view.
void LoadDefaultOrder(uint32_t index, ConstByteSpan default_order);

// Writes the view back: the order itself, and which options or devices are disabled. The status of
// the first variable that could not be written; the others are written all the same.
EFI_STATUS SaveOrderView(uint32_t index);
