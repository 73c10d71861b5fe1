// Page 0, whose entries lead to the top-level pages.
#pragma once

#include "setup_core/parser/build_tables.h"

// Makes a copy of the prebuilt root page the first page of the empty tables. Its references get
// the titles of the installed form sets, and keep the prebuilt page indices as their targets.
void StartRootPage(BuildTables& tables);

// Gives a prebuilt page an entry of its own if it is one of the main menu's forms.
void AddSpecialFormRootEntry(BuildTables& tables, const PAGE_RECORD& page);

// The entry of a form set that was parsed live; one from an earlier parse is used again.
void AddFormSetRootEntry(BuildTables& tables, EFI_HII_HANDLE handle, uint16_t top_page);

void FreeRootPageLinks();
