#include "post_boot/flow/page_filter.h"

#include <algorithm>

#include "platform/form_sets.h"
#include "setup_core/data/tables.h"

namespace {

using text_host::PageFilterRow;

constexpr EFI_GUID kEngineFormSet = "941BC855-BF7E-4FCB-882F-7AEAD15C9D47"_guid;

constexpr PageFilterRow kTopLevelPages[] = {
    {kSetupFormSetGuid, form_id::kFavourites, nullptr},
    {kSetupFormSetGuid, form_id::kStart, nullptr},
    {kSetupFormSetGuid, form_id::kTweaker, nullptr},
    {kSetupFormSetGuid, form_id::kAdvanced, nullptr},
    {kSetupFormSetGuid, form_id::kMonitor, nullptr},
    {kSetupFormSetGuid, form_id::kBoot, nullptr},
    {kSetupFormSetGuid, form_id::kTool, nullptr},
    {kSetupFormSetGuid, form_id::kExit, nullptr},
};

constexpr PageFilterRow kHiddenPages[] = {
    {kSetupFormSetGuid, form_id::kSection, nullptr},
    {kSetupFormSetGuid, form_id::kReserved, nullptr},
    {kEngineFormSet, 0, nullptr},
};

bool gFilterApplied = false;

bool IsListed(std::span<const PageFilterRow> rows, const PAGE_RECORD& page) {
  const FORM_SET_ID* form_set = FormSets().find(page.form_set_index);
  return form_set && std::ranges::any_of(rows, [&](const PageFilterRow& row) {
           return row.form_id == page.form_id && row.form_set == form_set->guid &&
                  (!row.hii_handle || row.hii_handle == page.hii_handle);
         });
}

}  // namespace

void ApplyBootFlowPageFilter() {
  for (PAGE_RECORD& page : Pages()) {
    if (IsListed(kTopLevelPages, page)) page.parent_page_id = kRootPage;
    if (IsListed(kHiddenPages, page)) page.flags = (page.flags | kPageNotInMenu) & ~kPageDynamic;
  }
  gFilterApplied = true;
}

std::span<const PageFilterRow> GetTopLevelPageFilter() {
  if (!gFilterApplied) return {};
  return kTopLevelPages;
}
