#pragma once

#include <vector>

#include "front_end/page_model/node.h"
#include "setup_core/data/records.h"

// The root of one form, which holds the rows of an engine page.
class FormPageItem final : public PassiveItem {
 public:
  // Appends a hidden form with the page's rows to the frame's form area.
  static FormPageItem& Build(PageModelNode& form_area, const PAGE_RECORD& page);

  // `form` is a child of the form area.
  static FormPageItem& Of(const PageModelNode& form) {
    return *static_cast<FormPageItem*>(form.item());
  }

  uint16_t page_id() const { return page_id_; }
  uint16_t form_id() const { return form_id_; }
  PageModelNode& list() const;

  // Whether the rows were made from the controls that the page has now.
  bool Mirrors(const PAGE_RECORD& page) const;

  // Whether rows may have to be added or taken away before the form is shown again.
  bool HasChangingRows() const;

  // Replaces all the rows. The new ones have no controls yet.
  void BuildRows(const PAGE_RECORD& page);

 private:
  uint16_t page_id_ = kNoPage;
  uint16_t form_id_ = 0;
  bool shows_favourites_ = false;
  bool has_changing_list_ = false;
  std::vector<const void*> opcodes_;
};
