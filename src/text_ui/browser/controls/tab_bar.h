#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "text_ui/text_object.h"

// The top-level pages as a row of tabs, which Left and Right step through. On a sub-page it shows
// only the tab that the page lies under.
class MENU_BAR_OBJECT : public CONTROL_OBJECT {
 public:
  // The bar of this page, with the tabs that the engine's pages give now.
  explicit MENU_BAR_OBJECT(uint16_t page_id);

  EFI_STATUS Draw() override;
  EFI_STATUS HandleAction(ACTION_OBJECT& action) override;
  EFI_STATUS SetFocus(bool focus) override;
  // The bar is indented, so it has two cells less than it is given.
  void SetDimensions(size_t width, size_t height) override;
  // The same for the width alone.
  void SetVisibleWidth(size_t width);

 private:
  struct Tab {
    EFI_HII_HANDLE hii_handle;
    uint16_t page_id;
    uint16_t title_id;
  };

  // The tabs, `end` excluded, that are shown together when not all of them fit.
  struct TabRange {
    size_t first;
    size_t end;
  };

  std::u16string TitleOf(size_t tab) const;
  TabRange RangeAroundCurrentTab() const;

  std::vector<Tab> tabs_;
  size_t current_ = 0;
  bool on_sub_page_ = false;
};
