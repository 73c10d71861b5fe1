#include "front_end/forms/engine_pages.h"

#include "front_end/forms/mirrored_control.h"
#include "post_boot/flow/boot_flows.h"
#include "setup_core/data/tables.h"
#include "setup_core/hii/hii_strings.h"

namespace {

// Its first form is only for a boot flow that starts setup on a page of its own.
constexpr EFI_GUID kBootFlowFormSetGuid = "80E1202E-2697-4264-9CC9-80762C3E5863"_guid;
constexpr uint16_t kBootFlowForm = 1;

uint16_t form_set_list_page = kRootPage;

bool HasNoParent(const PAGE_RECORD& page) {
  return page.parent_page_id == kRootPage || page.parent_page_id == gPlatformPagesParentId;
}

bool ListsFormSets(const PAGE_RECORD& page) {
  for (const CONTROL_RECORD& control : PageControls(page)) {
    if (control.kind != CONTROL_KIND_REF || !control.condition) continue;
    const Ref<MirroredControl> mirror = new MirroredControl(control);
    if (mirror->is_dynamic() && mirror->special->type == SpecialControlType::kDynamicFormSet) {
      return true;
    }
  }
  return false;
}

}  // namespace

const PAGE_RECORD* FindSetupFormPage(uint16_t form_id) {
  const std::optional<uint16_t> page_id = FindPageByFormSetAndForm(kSetupFormSetGuid, form_id);
  return page_id ? FindBoundPage(*page_id) : nullptr;
}

bool IsInFormSet(const PAGE_RECORD& page, const EFI_GUID& form_set) {
  const FORM_SET_ID* id = FormSets().find(page.form_set_index);
  return id && id->guid == form_set;
}

bool IsShowablePage(const PAGE_RECORD& page) {
  if (!page.is_bound() || page.page_id == kRootPage) return false;
  if (page.form_id == form_id::kSection || page.form_id == form_id::kNeverShown) return false;
  return gBootFlowStartPage != 0 || page.form_id != kBootFlowForm ||
         !IsInFormSet(page, kBootFlowFormSetGuid);
}

bool IsMenuPage(const PAGE_RECORD& page) {
  return IsShowablePage(page) && HasNoParent(page) && !(page.flags & kPageNotInMenu);
}

const PAGE_RECORD* ParentPageOf(const PAGE_RECORD& page) {
  uint16_t parent_id = page.parent_page_id;
  if (HasNoParent(page)) {
    const bool is_listed = (page.flags & kPageDynamic) && (page.flags & kPageNotInMenu);
    parent_id = is_listed ? form_set_list_page : kRootPage;
  }
  const PAGE_RECORD* parent = FindBoundPage(parent_id);
  return parent && parent != &page && IsShowablePage(*parent) ? parent : nullptr;
}

const PAGE_RECORD& TopPageOf(const PAGE_RECORD& page) {
  const PAGE_RECORD* top = &page;
  // Another driver's forms may be each other's parents.
  for (size_t steps = Pages().size(); steps != 0 && ParentPageOf(*top); --steps) {
    top = ParentPageOf(*top);
  }
  return *top;
}

std::u16string GetPageTitle(const PAGE_RECORD& page) {
  return GetHiiText(page.hii_handle, page.title_id);
}

void SurveyEnginePages() {
  gPlatformPagesParentId = kRootPage;
  form_set_list_page = kRootPage;
  for (const PAGE_RECORD& page : Pages()) {
    if (!page.is_bound()) continue;
    if (page.form_id == form_id::kSection) gPlatformPagesParentId = page.page_id;
    if (form_set_list_page == kRootPage && ListsFormSets(page)) form_set_list_page = page.page_id;
  }
}
