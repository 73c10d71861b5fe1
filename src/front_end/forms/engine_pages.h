// Finding the engine's pages, and their place in the menu tree.
#pragma once

#include <string>

#include "platform/form_sets.h"
#include "setup_core/data/tables.h"

// Null unless the form is installed. The pointer lasts until the next turn of the main loop.
const PAGE_RECORD* FindSetupFormPage(uint16_t form_id);

bool IsInFormSet(const PAGE_RECORD& page, const EFI_GUID& form_set);

// Whether the page can be shown as a form at all.
bool IsShowablePage(const PAGE_RECORD& page);

// Whether the page has an entry in the menu bar.
bool IsMenuPage(const PAGE_RECORD& page);

// The page that Esc and the back row lead to; null for a top-level page. For the top page of a
// form set without prebuilt pages that is the page which lists those form sets.
const PAGE_RECORD* ParentPageOf(const PAGE_RECORD& page);
const PAGE_RECORD& TopPageOf(const PAGE_RECORD& page);

std::u16string GetPageTitle(const PAGE_RECORD& page);

// Notes the section page, in gPlatformPagesParentId, and the page that lists the form sets.
void SurveyEnginePages();
