#include "setup_core/parser/parsed_form_sets.h"

#include <algorithm>

#include "platform/variable.h"
#include "setup_core/data/setup_data.h"
#include "setup_core/parser/form_set_parser.h"
#include "setup_core/variables/variable_cache.h"

std::vector<PARSED_FORM_SET> gParsedFormSets;

namespace {

constexpr EFI_GUID kDynamicPageCountGuid = "B63BF800-F267-4F55-9217-E97FB3B69846"_guid;

}  // namespace

bool AreFormSetsParsed() { return gPageList != gSetupDataPageList; }

PARSED_FORM_SET* FindParsedFormSet(EFI_HII_HANDLE handle) {
  for (PARSED_FORM_SET& form_set : gParsedFormSets) {
    if (form_set.hii_handle == handle) return &form_set;
  }
  return nullptr;
}

PARSED_FORM_SET* FindParsedFormSet(const PAGE_RECORD& prebuilt_page) {
  const FORM_SET_ID* id = PrebuiltFormSetOf(prebuilt_page);
  for (PARSED_FORM_SET& form_set : gParsedFormSets) {
    const std::optional<FormPackage>& package = form_set.package;
    if (id && package && package->id() == *id && package->HasForm(prebuilt_page.form_id)) {
      return &form_set;
    }
  }
  return nullptr;
}

void ParseLive(BuildTables& tables, PARSED_FORM_SET& form_set) {
  const EFI_STATUS status = ParseFormSet(tables, form_set.hii_handle, *form_set.package);
  form_set.parsed = true;
  form_set.dynamic = !EFI_ERROR(status) && !form_set.prebuilt;
}

void PublishDynamicPageCount() {
  const uint64_t count = std::count_if(gParsedFormSets.begin(), gParsedFormSets.end(),
                                       [](const PARSED_FORM_SET& entry) { return entry.dynamic; });
  WriteNvram(u"DynamicPageCount", kDynamicPageCountGuid, kVolatileBootVariable, BytesOf(count));
  RefreshVariableCacheEntry(kDynamicPageCountVariable);
}
