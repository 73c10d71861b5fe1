#pragma once

#include "platform/uefi/base.h"

// Shows the advanced frame at its start form, or the easy-mode page. The first call after the setup
// was entered parses the forms and builds the pages, and returns the status of a step that fails.
EFI_STATUS StartSetupPages();

// For a boot from the start page or a page that it leads to, where none of the setup's own pages is
// on the screen: frees the advanced frame and the easy-mode page, which the boot would otherwise
// find taking up megabytes, and returns whether it has. The values that the user has changed and
// not saved stay where they are kept, in the engine's variable cache, and so do the parsed forms.
bool ReleaseSetupPages();
// After such a boot: builds them again, as when the setup was entered but without entering it
// anew. The frame opens the start form when it is next shown, as it does from the start page.
void RebuildSetupPages();

// Frees the frame and, if the pages were started, the engine's forms and caches.
void StopSetupPages();
