#pragma once

#include <optional>
#include <vector>

#include "setup_core/ifr/ifr_walk.h"

// Which form of a form set lies where, and which leads to it. Forms are counted from 0 in the
// order of the package.
class FormMap {
 public:
  explicit FormMap(const IfrOp* form_set);

  // The form's position among the forms, which the parse turns into its page index once the
  // pages have their places. Nothing for a form that is not in the form set.
  std::optional<uint16_t> GetFormPageIndex(uint16_t form_id) const;

  // The last form that refers to this one, or else the first form, which has no parent itself.
  std::optional<uint16_t> ParentOf(uint16_t position) const;

 private:
  struct FORM_MAP_ENTRY {
    uint16_t form_id;
    uint16_t parent = 0;
    std::optional<uint16_t> position;  // Unknown while only references to the form have been met.
  };

  FORM_MAP_ENTRY& EntryFor(uint16_t form_id);
  bool LeadsToFirstForm(const FORM_MAP_ENTRY& entry) const;

  std::vector<FORM_MAP_ENTRY> entries_;
};
