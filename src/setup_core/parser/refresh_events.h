// The events of questions that refresh when another driver signals an event group.
#pragma once

#include "platform/event.h"
#include "setup_core/data/records.h"

// Listens to the group that the refresh-id opcode in the control's scope names.
// EFI_UNSUPPORTED when it has none or the firmware makes no event.
EFI_STATUS CreateRefreshEvent(const CONTROL_RECORD& control);

void CloseRefreshEvents(EFI_HII_HANDLE handle);
void CloseAllRefreshEvents();

// A driver may signal its event from a timer. This holds the refresh back for a scope in which the
// tables or the working cache are being exchanged.
[[nodiscard]] ScopedTpl HoldRefreshEvents();
