#include "setup_core/parser/root_page.h"

#include <algorithm>
#include <memory>

#include "platform/form_sets.h"
#include "platform/heap_places.h"
#include "setup_core/data/setup_data.h"
#include "setup_core/ifr/ifr_offsets.h"
#include "setup_core/parser/control_store.h"
#include "setup_core/parser/parsed_form_sets.h"

namespace {

// The prebuilt entries address their references as if in a package of the root form set.
constexpr size_t kFirstLinkOffset = sizeof(EFI_HII_PACKAGE_HEADER) + sizeof(EFI_IFR_FORM_SET);

// A blank entry, which repeats the first control record, goes before each added entry. After this
// many entries there are two.
constexpr uint32_t kBlankEntry = 0;
constexpr size_t kEntriesBeforeGap = 7;

size_t gRootEntryCount;
std::vector<std::unique_ptr<EFI_IFR_REF>> gRootLinks;

IfrOp* MakeLink(uint16_t prompt_id, uint16_t help_id) {
  const EFI_IFR_REF link{{EFI_IFR_REF_OP, sizeof(EFI_IFR_REF)}, {{prompt_id, help_id}}};
  return &gRootLinks.emplace_back(std::make_unique<EFI_IFR_REF>(link))->Header;
}

std::vector<const PAGE_RECORD*> ListTopLevelPages() {
  std::vector<const PAGE_RECORD*> top_pages;
  for (size_t index = 1; index < PrebuiltPages().size(); ++index) {
    const PAGE_RECORD& page = PrebuiltPages()[index];
    if (page.parent_page_id == kRootPage) top_pages.push_back(&page);
  }
  return top_pages;
}

uint32_t CopyRootControl(const CONTROL_RECORD& prebuilt,
                         std::span<const PAGE_RECORD* const> top_pages) {
  const uint32_t offset =
      AppendControlRecord({reinterpret_cast<const uint8_t*>(&prebuilt), prebuilt.size()});
  CONTROL_RECORD& control = ControlAt(offset);
  control.opcode = control.condition = nullptr;
  control.flags &= ~kControlVisible;
  for (size_t position = 0; position < top_pages.size(); ++position) {
    const PARSED_FORM_SET* form_set = FindParsedFormSet(*top_pages[position]);
    if (!form_set) continue;
    if (control.kind == CONTROL_KIND_MARKER) control.hii_handle = form_set->hii_handle;
    const size_t link_offset = kFirstLinkOffset + position * sizeof(EFI_IFR_REF);
    if (reinterpret_cast<uintptr_t>(prebuilt.opcode) != link_offset) continue;
    const IfrOp* op = form_set->package->form_set();
    control.hii_handle = form_set->hii_handle;
    control.opcode = MakeLink(IfrField<uint16_t>(op, ifr_offset::kFormSetTitle),
                              IfrField<uint16_t>(op, ifr_offset::kFormSetHelp));
  }
  return offset;
}

void AddEntry(BuildTables& tables, EFI_HII_HANDLE handle, uint16_t target, IfrOp* link) {
  const CONTROL_RECORD entry{.hii_handle = handle,
                             .kind = CONTROL_KIND_REF,
                             .target_page_id = target,
                             .flags = kControlVisible,
                             .opcode = link};
  std::vector<uint32_t>& offsets = tables.pages[kRootPage].control_offsets;
  offsets.insert(offsets.end(), gRootEntryCount++ == kEntriesBeforeGap ? 2 : 1, kBlankEntry);
  offsets.push_back(AppendControlRecord(BytesOf(entry)));
}

}  // namespace

void StartRootPage(BuildTables& tables) {
  const std::vector<const PAGE_RECORD*> top_pages = ListTopLevelPages();
  gRootEntryCount = top_pages.size();

  BuildPage root;
  if (const PAGE_RECORD* prebuilt = PrebuiltPages().find(kRootPage)) {
    root.header = *prebuilt;
    for (const CONTROL_RECORD& control :
         RecordRange<CONTROL_RECORD>(gSetupDataControls, prebuilt->control_offsets())) {
      root.control_offsets.push_back(CopyRootControl(control, top_pages));
    }
  }
  // Blank entries need a record at offset 0 in any case.
  if (root.control_offsets.empty()) {
    CopyRootControl(*reinterpret_cast<const CONTROL_RECORD*>(gSetupDataControls), {});
  }
  tables.AppendPageRecord(std::move(root));
}

void AddSpecialFormRootEntry(BuildTables& tables, const PAGE_RECORD& page) {
  const ScopedKeptHeap kept_heap;  // Entries last as the parsed forms do.
  const FORM_SET_ID* form_set = PrebuiltFormSetOf(page);
  const bool is_special = form_set && form_set->guid == kSetupFormSetGuid &&
                          std::ranges::count(form_id::kMenus, page.form_id) != 0;
  if (is_special) AddEntry(tables, page.hii_handle, page.page_id, MakeLink(page.title_id, 0));
}

void AddFormSetRootEntry(BuildTables& tables, EFI_HII_HANDLE handle, uint16_t top_page) {
  for (const uint32_t offset : tables.pages[kRootPage].control_offsets) {
    CONTROL_RECORD& entry = ControlAt(offset);
    if (entry.hii_handle != handle || !entry.has_flag(kControlVisible) || entry.opcode) continue;
    entry.target_page_id = top_page;
    return;
  }
  AddEntry(tables, handle, top_page, nullptr);
}

void FreeRootPageLinks() { gRootLinks.clear(); }
