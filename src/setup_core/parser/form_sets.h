// Collecting the installed form sets, and building the tables in use from them.
#pragma once

#include <optional>

#include "platform/uefi/hii.h"

// Binds the prebuilt pages to the installed form sets, parses the form sets that have changed or
// have no prebuilt pages, and writes "DynamicPageCount". From now on changes of form packages are
// queued; see package_updates.h. During SendForm only the form sets passed to it are taken.
EFI_STATUS ParseAllFormSets();

// Frees all that and goes back to the setup data's own tables.
void FreeParsedFormSets();

struct FormSetTexts {
  uint16_t title_id;
  uint16_t help_id;
};

// Nothing when no collected form set has this handle.
std::optional<FormSetTexts> GetFormSetTitle(EFI_HII_HANDLE handle);
