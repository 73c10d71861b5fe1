// The events of questions that refresh when another driver signals an event group.
#pragma once

#include "setup_core/data/records.h"

// Listens to the group that the refresh-id opcode in the control's scope names.
// EFI_UNSUPPORTED when it has none or the firmware makes no event.
EFI_STATUS CreateRefreshEvent(const CONTROL_RECORD& control);

void CloseRefreshEvents(EFI_HII_HANDLE handle);
void CloseAllRefreshEvents();
