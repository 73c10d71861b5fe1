#include "setup_core/parser/form_map.h"

#include "setup_core/ifr/ifr_offsets.h"
#include "setup_core/parser/form_package.h"

FormMap::FormMap(const IfrOp* form_set) {
  uint16_t form_count = 0;
  for (const IfrOp* op : InScope(form_set)) {
    if (IsIfrForm(op)) {
      EntryFor(IfrField<uint16_t>(op, ifr_offset::kFormId)).position = form_count++;
    } else if (op->OpCode == EFI_IFR_REF_OP && form_count != 0) {
      const uint16_t holder = form_count - 1;
      FORM_MAP_ENTRY& target = EntryFor(IfrField<uint16_t>(op, ifr_offset::kRefForm));
      if (target.position != holder) target.parent = holder;
    }
  }
  // Links that lead back up make cycles.
  for (FORM_MAP_ENTRY& entry : entries_) {
    if (!LeadsToFirstForm(entry)) entry.parent = 0;
  }
}

std::optional<uint16_t> FormMap::GetFormPageIndex(uint16_t form_id) const {
  for (const FORM_MAP_ENTRY& entry : entries_) {
    if (entry.form_id == form_id) return entry.position;
  }
  return std::nullopt;
}

std::optional<uint16_t> FormMap::ParentOf(uint16_t position) const {
  if (position == 0) return std::nullopt;
  for (const FORM_MAP_ENTRY& entry : entries_) {
    if (entry.position == position) return entry.parent;
  }
  return 0;
}

FormMap::FORM_MAP_ENTRY& FormMap::EntryFor(uint16_t form_id) {
  for (FORM_MAP_ENTRY& entry : entries_) {
    if (entry.form_id == form_id) return entry;
  }
  return entries_.emplace_back(FORM_MAP_ENTRY{form_id});
}

bool FormMap::LeadsToFirstForm(const FORM_MAP_ENTRY& entry) const {
  std::optional<uint16_t> position = entry.parent;
  for (size_t steps = 0; position && steps <= entries_.size(); ++steps) {
    position = ParentOf(*position);
  }
  return !position;
}
