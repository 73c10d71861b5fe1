#include "setup_core/parser/reference_targets.h"

#include "setup_core/data/tables.h"
#include "setup_core/hii/hii_protocols.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/ifr/ifr_offsets.h"
#include "setup_core/ifr/ifr_walk.h"
#include "support/byte_reader.h"

namespace {

bool Holds(const IfrOp* op, size_t offset, size_t size) { return op->Length >= offset + size; }

// The device's page with that form, or else its first page.
std::optional<uint16_t> FindPageOfDevice(const CONTROL_RECORD& control, uint16_t path_id,
                                         uint16_t form_id) {
  const std::u16string path = GetHiiText(control.hii_handle, path_id);
  std::optional<uint16_t> first;
  for (const PAGE_RECORD& page : Pages()) {
    if (path.empty() || !page.is_bound() || GetPackageListPathText(page.hii_handle) != path)
      continue;
    if (page.form_id == form_id) return page.page_id;
    if (!first) first = page.page_id;
  }
  return first;
}

bool IsAtOrBelow(uint16_t page_index, uint16_t ancestor) {
  for (size_t steps = Pages().size(); steps != 0 && page_index != kRootPage; --steps) {
    const PAGE_RECORD* page = Pages().find(page_index);
    if (!page || page_index == ancestor) return page != nullptr;
    page_index = page->parent_page_id;
  }
  return false;
}

// A link back up the tree leaves the parent alone: the way to the top would never end.
void Adopt(uint16_t parent, uint16_t child) {
  if (!IsAtOrBelow(parent, child)) Pages()[child].parent_page_id = parent;
}

void ResolveByValue(CONTROL_RECORD& control) {
  if (control.value_width != sizeof(EFI_HII_REF)) return;
  const auto target = ByteReader(control.standard_default()).Read<EFI_HII_REF>();
  const std::optional<uint16_t> page =
      target.DevicePath != 0 ? FindPageOfDevice(control, target.DevicePath, target.FormId)
                             : FindPageByFormSetAndForm(target.FormSetGuid, target.FormId);
  const bool found = page && FindControlIndexByQuestionId(*page, target.QuestionId);
  control.target_page_id = found ? *page : control.page_id;
  control.target_question_id = found ? target.QuestionId : control.prompt_id;
}

void ResolveByFormSet(CONTROL_RECORD& control) {
  const IfrOp* op = control.opcode;
  const auto form_id = IfrField<uint16_t>(op, ifr_offset::kRefForm);
  const auto guid = IfrField<EFI_GUID>(op, ifr_offset::kRefFormSet);
  std::optional<uint16_t> page;
  if (guid != EFI_GUID{}) page = FindPageByFormSetAndForm(guid, form_id);
  if (page) Adopt(control.page_id, *page);

  if (Holds(op, ifr_offset::kRefDevicePath, sizeof(EFI_STRING_ID))) {
    const auto path_id = IfrField<uint16_t>(op, ifr_offset::kRefDevicePath);
    // With no device named, the form set decides.
    if (!GetHiiText(control.hii_handle, path_id).empty()) {
      page = FindPageOfDevice(control, path_id, form_id);
    }
    page = page.value_or(control.page_id);
  } else if (!page) {
    const FORM_SET_ID* own = FormSets().find(Pages()[control.page_id].form_set_index);
    if (own) page = FindPageByFormSetAndForm(own->guid, form_id);
  }
  if (page) control.target_page_id = *page;
}

}  // namespace

void ResolveReferenceTarget(CONTROL_RECORD& control) {
  const IfrOp* op = control.opcode;
  if (!control.hii_handle || !op || op->OpCode != EFI_IFR_REF_OP) return;
  if (op->Length == ifr_offset::kRefForm) return ResolveByValue(control);
  if (Holds(op, ifr_offset::kRefQuestion, sizeof(EFI_QUESTION_ID))) {
    control.target_question_id = IfrField<uint16_t>(op, ifr_offset::kRefQuestion);
  }
  if (Holds(op, ifr_offset::kRefFormSet, sizeof(EFI_GUID))) ResolveByFormSet(control);
}
