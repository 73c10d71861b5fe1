// The page, control, variable and form-set tables in use: the blob's until the form sets are
// parsed, the rebuilt ones afterwards.
//
// Records move when a form set is parsed again. Hold on to indices, or rebind pointers in
// setup_host::RebindPageModel().
#pragma once

#include <optional>

#include "setup_core/data/records.h"

extern OFFSET_TABLE* gPageList;
extern uint8_t* gPageData;     // The base of page offsets; null while no pages can be looked up.
extern uint8_t* gControlData;  // The base of control offsets.
extern OFFSET_TABLE* gVariableList;
extern OFFSET_TABLE* gFormSetTable;

// The page on the graphical screen. The front end writes it; apply and discard requests read it.
extern uint32_t gShownPageIndex;
// The current page while no text-mode browser exists.
extern uint32_t gCurrentPageIndex;
// The page under which the front end lists the top pages of form sets without prebuilt pages.
extern uint16_t gPlatformPagesParentId;

// The records that a run of offsets points at, for use in a range-based for loop.
template <typename Record>
class RecordRange {
 public:
  struct Iterator {
    Record& operator*() const { return *reinterpret_cast<Record*>(base + *offset); }
    void operator++() { ++offset; }
    bool operator==(const Iterator&) const = default;

    uint8_t* base;
    const uint32_t* offset;
  };

  RecordRange() = default;
  RecordRange(void* base, std::span<const uint32_t> offsets)
      : base_(static_cast<uint8_t*>(base)), offsets_(offsets) {}
  RecordRange(void* base, const OFFSET_TABLE* table)
      : RecordRange(base, base && table ? std::span(&table->count + 1, table->count)
                                        : std::span<const uint32_t>()) {}

  Iterator begin() const { return {base_, offsets_.data()}; }
  Iterator end() const { return {base_, offsets_.data() + offsets_.size()}; }
  size_t size() const { return offsets_.size(); }
  bool empty() const { return offsets_.empty(); }
  Record& operator[](size_t index) const { return *Iterator{base_, &offsets_[index]}; }
  // Null for an index outside the range.
  Record* find(size_t index) const { return index < size() ? &(*this)[index] : nullptr; }

 private:
  uint8_t* base_ = nullptr;
  std::span<const uint32_t> offsets_;
};

// All pages, unbound ones included: test PAGE_RECORD::is_bound() before reading opcodes.
inline RecordRange<PAGE_RECORD> Pages() { return {gPageData, gPageList}; }
inline RecordRange<CONTROL_RECORD> PageControls(const PAGE_RECORD& page) {
  return {gControlData, page.control_offsets()};
}
inline RecordRange<VARIABLE_RECORD> Variables() { return {gVariableList, gVariableList}; }
inline RecordRange<FORM_SET_ID> FormSets() { return {gFormSetTable, gFormSetTable}; }

// Calls `visit` with every control of every bound page, in page order.
template <typename Visit>
void ForEachBoundControl(Visit visit) {
  for (const PAGE_RECORD& page : Pages()) {
    if (!page.is_bound()) continue;
    for (CONTROL_RECORD& control : PageControls(page)) visit(control);
  }
}

// EFI_NOT_READY without a page table, EFI_INVALID_PARAMETER for an index outside it.
EFI_STATUS GetPageRecord(uint32_t page_index, PAGE_RECORD** page);
EFI_STATUS GetPageControlCount(uint32_t page_index, uint32_t* count);

// Fails as GetPageRecord() does, with EFI_NOT_FOUND for an unbound page and with
// EFI_INVALID_PARAMETER for a control index outside the page.
EFI_STATUS GetPageControl(uint32_t page_index, uint32_t control_index, CONTROL_RECORD** control);

// The page, if it exists and is bound.
PAGE_RECORD* FindBoundPage(uint32_t page_index);

// The first bound page that is this form of this form set.
std::optional<uint16_t> FindPageByFormSetAndForm(const EFI_GUID& form_set, uint16_t form_id);

// The first bound page of the form set.
std::optional<uint16_t> FindPageByFormSetGuid(const EFI_GUID& form_set);

// The position, within its page, of the first question with this id.
std::optional<uint32_t> FindControlIndexByQuestionId(uint32_t page_index, uint16_t question_id);

// The question with this id on the page or, failing that, on another page of its form set.
CONTROL_RECORD* FindQuestion(uint32_t page_index, uint16_t question_id);

// Whether the variable is reached through GetVariable and SetVariable rather than through
// configuration routing.
bool IsEfiVariableStore(uint32_t index, const VARIABLE_RECORD& record);

// The first variable with this IFR store id, of any form set.
std::optional<uint32_t> FindVariableByStoreId(uint16_t store_id);

// The variable with this IFR store id in the control's own form set.
std::optional<uint32_t> FindVariableByHandleAndStoreId(uint16_t store_id,
                                                       const CONTROL_RECORD& control);
