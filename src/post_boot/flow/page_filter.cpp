#include "post_boot/flow/page_filter.h"

#include <algorithm>

#include "setup_core/data/tables.h"

namespace {

using text_host::PageFilterRow;

constexpr EFI_GUID kBoardFormSet = "7B59104A-C00D-4158-87FF-F04D6396A915"_guid;
constexpr EFI_GUID kEngineFormSet = "941BC855-BF7E-4FCB-882F-7AEAD15C9D47"_guid;

constexpr PageFilterRow kTopLevelPages[] = {
    {kBoardFormSet, 0x2713, nullptr}, {kBoardFormSet, 0x2714, nullptr},
    {kBoardFormSet, 0x2719, nullptr}, {kBoardFormSet, 0x271A, nullptr},
    {kBoardFormSet, 0x271D, nullptr}, {kBoardFormSet, 0x271F, nullptr},
    {kBoardFormSet, 0x2721, nullptr}, {kBoardFormSet, 0x2722, nullptr},
};

constexpr PageFilterRow kHiddenPages[] = {
    {kBoardFormSet, 0x2711, nullptr},
    {kBoardFormSet, 0x2723, nullptr},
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
