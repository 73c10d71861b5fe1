#include "setup_core/data/tables.h"

#include "setup_core/ifr/ifr_accessors.h"
#include "setup_core/variables/variable_index.h"

OFFSET_TABLE* gPageList;
uint8_t* gPageData;
uint8_t* gControlData;
OFFSET_TABLE* gVariableList;
OFFSET_TABLE* gFormSetTable;

uint32_t gShownPageIndex;
uint32_t gCurrentPageIndex;
uint16_t gPlatformPagesParentId;

namespace {

constexpr IndexRange kFixedEfiVariables[] = {{1, 15}, {22, 25}, {47, 54}};

bool BelongsToFormSet(const PAGE_RECORD& page, const EFI_GUID& guid) {
  const FORM_SET_ID* form_set = FormSets().find(page.form_set_index);
  return page.is_bound() && form_set && form_set->guid == guid;
}

CONTROL_RECORD* FindQuestionOnPage(const PAGE_RECORD& page, uint16_t question_id) {
  for (CONTROL_RECORD& control : PageControls(page)) {
    // A reset button keeps its default store where a question has its id.
    if (control.question_id == question_id && IsIfrQuestion(control.opcode) &&
        control.kind != CONTROL_KIND_RESET_BUTTON) {
      return &control;
    }
  }
  return nullptr;
}

template <typename Matches>
std::optional<uint32_t> FindVariable(Matches matches) {
  const auto variables = Variables();
  for (uint32_t index = 0; index < variables.size(); ++index) {
    if (matches(variables[index])) return index;
  }
  return std::nullopt;
}

}  // namespace

EFI_STATUS GetPageRecord(uint32_t page_index, PAGE_RECORD** page) {
  if (!gPageList || !gPageData) return EFI_NOT_READY;
  if (page_index >= gPageList->count) return EFI_INVALID_PARAMETER;
  *page = &Pages()[page_index];
  return EFI_SUCCESS;
}

EFI_STATUS GetPageControlCount(uint32_t page_index, uint32_t* count) {
  PAGE_RECORD* page;
  const EFI_STATUS status = GetPageRecord(page_index, &page);
  if (!EFI_ERROR(status)) *count = page->control_count;
  return status;
}

EFI_STATUS GetPageControl(uint32_t page_index, uint32_t control_index, CONTROL_RECORD** control) {
  PAGE_RECORD* page;
  if (const EFI_STATUS status = GetPageRecord(page_index, &page); EFI_ERROR(status)) return status;
  if (!page->is_bound()) return EFI_NOT_FOUND;
  if (control_index >= page->control_count) return EFI_INVALID_PARAMETER;
  *control = &PageControls(*page)[control_index];
  return EFI_SUCCESS;
}

PAGE_RECORD* FindBoundPage(uint32_t page_index) {
  PAGE_RECORD* page = Pages().find(page_index);
  return page && page->is_bound() ? page : nullptr;
}

std::optional<uint16_t> FindPageByFormSetAndForm(const EFI_GUID& form_set, uint16_t form_id) {
  for (const PAGE_RECORD& page : Pages()) {
    if (page.form_id == form_id && BelongsToFormSet(page, form_set)) return page.page_id;
  }
  return std::nullopt;
}

std::optional<uint16_t> FindPageByFormSetGuid(const EFI_GUID& form_set) {
  for (const PAGE_RECORD& page : Pages()) {
    if (BelongsToFormSet(page, form_set)) return page.page_id;
  }
  return std::nullopt;
}

std::optional<uint32_t> FindControlIndexByQuestionId(uint32_t page_index, uint16_t question_id) {
  const PAGE_RECORD* page = FindBoundPage(page_index);
  if (!page) return std::nullopt;
  const auto controls = PageControls(*page);
  for (uint32_t index = 0; index < controls.size(); ++index) {
    if (controls[index].question_id == question_id && IsIfrQuestion(controls[index].opcode)) {
      return index;
    }
  }
  return std::nullopt;
}

CONTROL_RECORD* FindQuestion(uint32_t page_index, uint16_t question_id) {
  const PAGE_RECORD* own_page = FindBoundPage(page_index);
  if (!own_page) return nullptr;
  if (CONTROL_RECORD* control = FindQuestionOnPage(*own_page, question_id)) return control;
  for (const PAGE_RECORD& page : Pages()) {
    if (page.hii_handle != own_page->hii_handle || &page == own_page) continue;
    if (CONTROL_RECORD* control = FindQuestionOnPage(page, question_id)) return control;
  }
  return nullptr;
}

bool IsEfiVariableStore(uint32_t index, const VARIABLE_RECORD& record) {
  return record.has_flag(kVariableEfiStore) || IsInRanges(index, kFixedEfiVariables);
}

std::optional<uint32_t> FindVariableByStoreId(uint16_t store_id) {
  return FindVariable([&](const VARIABLE_RECORD& record) { return record.store_id == store_id; });
}

std::optional<uint32_t> FindVariableByHandleAndStoreId(uint16_t store_id,
                                                       const CONTROL_RECORD& control) {
  return FindVariable([&](const VARIABLE_RECORD& record) {
    return record.store_id == store_id && record.hii_handle == control.hii_handle;
  });
}
