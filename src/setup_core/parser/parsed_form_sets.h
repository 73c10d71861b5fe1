// The installed form sets that the engine knows of.
#pragma once

#include <optional>
#include <vector>

#include "setup_core/parser/form_package.h"

struct PARSED_FORM_SET {
  EFI_HII_HANDLE hii_handle;
  std::optional<FormPackage> package;  // Nothing once the form set has been removed.
  bool parsed = false;                 // Bound to its prebuilt pages, or parsed live.
  bool prebuilt = false;               // The setup data has pages for it, in use or not.
  bool dynamic = false;                // It counts in "DynamicPageCount".
};

// In the order in which they were found. The root page belongs to none of them.
extern std::vector<PARSED_FORM_SET> gParsedFormSets;

// Whether the rebuilt tables are in use.
bool AreFormSetsParsed();

PARSED_FORM_SET* FindParsedFormSet(EFI_HII_HANDLE handle);

// The installed form set that a prebuilt page was made from.
PARSED_FORM_SET* FindParsedFormSet(const PAGE_RECORD& prebuilt_page);

class BuildTables;

// Parses the entry's package live, and notes the outcome in the entry.
void ParseLive(BuildTables& tables, PARSED_FORM_SET& form_set);

// Writes "DynamicPageCount" and refreshes its setup variable.
void PublishDynamicPageCount();
