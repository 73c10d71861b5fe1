// Finding the engine's pages, and their place in the menu tree.
#pragma once

#include <string>

#include "setup_core/data/tables.h"

// The board's main form set, and those of its forms that the front end treats specially.
inline constexpr EFI_GUID kSetupFormSetGuid = "7B59104A-C00D-4158-87FF-F04D6396A915"_guid;

namespace form_id {
inline constexpr uint16_t kSection = 10001;  // Its references lead to the menus.
inline constexpr uint16_t kFavourites = 10003;
inline constexpr uint16_t kStart = 10004;
inline constexpr uint16_t kNeverShown = 10005;
inline constexpr uint16_t kTweaker = 10009;
inline constexpr uint16_t kAdvanced = 10010;
inline constexpr uint16_t kMonitor = 10013;
inline constexpr uint16_t kBoot = 10015;
inline constexpr uint16_t kTool = 10017;
inline constexpr uint16_t kExit = 10018;
inline constexpr uint16_t kSmallPrint = 10075;
inline constexpr uint16_t kMemoryTimings = 10393;
}  // namespace form_id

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
