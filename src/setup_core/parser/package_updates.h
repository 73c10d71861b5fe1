// Form sets that other drivers add, remove or change while setup runs.
#pragma once

#include "platform/uefi/hii.h"

// Set while changes of form packages wait to be applied.
extern bool gPackageNotifyPending;

// Applies the queued changes to the tables and, through setup_host, to the page model. For the
// main loop, between two turns. Inside a call to another driver the queue is left for later.
// Returns whether any form set changed, after which pointers to records must be fetched again.
bool ApplyPendingPackageNotifies();

// Forgets the queued changes.
void DropAllPackageNotifies();

// Ends an update that a removal began: pages that did not come back become unbound.
// EFI_UNSUPPORTED while no form sets are parsed.
EFI_STATUS FinishFormSetUpdate();
