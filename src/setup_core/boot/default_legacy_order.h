#pragma once

#include <optional>

#include "platform/uefi/base.h"
#include "support/bytes.h"

// The groups of the default legacy order, arranged like those of the current one; or the current
// order itself when they do not correspond. Nothing without a Legacy BIOS, when the two differ in
// size, and when the default order is damaged.
std::optional<Bytes> MergeDefaultLegacyOrder(ConstByteSpan default_order);

// Whether the handle's device path leads through USB.
bool IsUsbDevicePath(EFI_HANDLE handle);
