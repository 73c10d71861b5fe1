#pragma once

#include "platform/uefi/base.h"

// Shows the advanced frame at its start form, or the easy-mode page. The first call after the setup
// was entered parses the forms and builds the pages, and returns the status of a step that fails.
EFI_STATUS StartSetupPages();

// For a boot from the start page or a page that it leads to, from the advanced frame or from the
// easy-mode page: frees the frame and the easy-mode page, whose nodes the boot would otherwise find
// strewn over its memory, and returns whether it has. The values that the user has changed and not
// saved stay where they are kept, in the engine's variable cache, and so do the parsed forms, the
// change records and the favourites. From the frame or the easy-mode page, where the user is on
// it is noted first by what outlives the nodes. From any other page nothing is freed.
bool ReleaseSetupPages();
// After such a boot: builds them again, as when the setup was entered but without entering it
// anew. From the start page, the frame opens the start form when it is next shown. From the frame
// or the easy-mode page, that page is current again and stands as it was left: the same form with
// the same row to focus and the same way back, the same menu entries, the same choices pending.
void RebuildSetupPages();

// Frees the frame and, if the pages were started, the engine's forms and caches.
void StopSetupPages();
