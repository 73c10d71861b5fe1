#include "text_ui/browser/controls/tab_bar.h"

#include "setup_core/data/tables.h"
#include "setup_core/hii/hii_strings.h"
#include "text_ui/browser/application.h"
#include "text_ui/browser/owner_callbacks.h"
#include "text_ui/host.h"
#include "text_ui/screen/attribute.h"
#include "text_ui/screen/drawing.h"
#include "text_ui/screen/glyphs.h"
#include "text_ui/screen/screen_buffer.h"
#include "text_ui/screen/text_layout.h"

namespace {

constexpr uint8_t kBarColors = TextAttribute::kLightGrey | TextAttribute::kOnBlue;
constexpr uint8_t kCurrentTabColors = TextAttribute::kBlue | TextAttribute::kOnLightGrey;
constexpr size_t kTabPadding = 2;
// The bar begins after the frame's indent, and has that much less room than the frame.
constexpr size_t kIndent = 2;

bool CanBeTab(const PAGE_RECORD& page) {
  return page.is_bound() && page.page_id != kRootPage && page.parent_page_id == kRootPage &&
         (page.flags & kPageNotInMenu) == 0;
}

bool Matches(const text_host::PageFilterRow& row, const PAGE_RECORD& page) {
  const FORM_SET_ID* form_set = FormSets().find(page.form_set_index);
  return page.form_id == row.form_id && form_set && form_set->guid == row.form_set &&
         (!row.hii_handle || row.hii_handle == page.hii_handle);
}

// While the boot flow's filter is active, it names the tabs and their order.
std::vector<const PAGE_RECORD*> ListTabPages() {
  std::vector<const PAGE_RECORD*> pages;
  const auto filter = text_host::GetActivePageFilter();
  for (const text_host::PageFilterRow& row : filter) {
    for (const PAGE_RECORD& page : Pages()) {
      if (CanBeTab(page) && Matches(row, page)) pages.push_back(&page);
    }
  }
  if (!filter.empty()) return pages;

  for (const PAGE_RECORD& page : Pages()) {
    if (CanBeTab(page)) pages.push_back(&page);
  }
  return pages;
}

uint16_t TopLevelAncestor(uint16_t page_id) {
  // Forms may refer to each other in a circle, so the walk is bounded.
  for (size_t step = 0; step < Pages().size(); ++step) {
    const PAGE_RECORD* page = Pages().find(page_id);
    if (!page || page->parent_page_id == kRootPage) break;
    page_id = page->parent_page_id;
  }
  return page_id;
}

}  // namespace

MENU_BAR_OBJECT::MENU_BAR_OBJECT(uint16_t page_id) {
  record_.kind = CONTROL_KIND_MENU;
  record_.page_id = page_id;
  on_sub_page_ = Pages()[page_id].parent_page_id != kRootPage;

  const uint16_t top_level = TopLevelAncestor(page_id);
  for (const PAGE_RECORD* page : ListTabPages()) {
    if (page->page_id == top_level) current_ = tabs_.size();
    tabs_.push_back({page->hii_handle, page->page_id, page->title_id});
  }
}

EFI_STATUS MENU_BAR_OBJECT::SetFocus(bool focus) {
  focused_ = focus;
  return EFI_SUCCESS;
}

void MENU_BAR_OBJECT::SetDimensions(size_t width, size_t height) {
  CONTROL_OBJECT::SetDimensions(width, height);
  SetVisibleWidth(width);
}

void MENU_BAR_OBJECT::SetVisibleWidth(size_t width) { width_ = SaturatingSub(width, kIndent); }

std::u16string MENU_BAR_OBJECT::TitleOf(size_t tab) const {
  return Ellipsize(GetHiiText(tabs_[tab].hii_handle, tabs_[tab].title_id), width_ - kTabPadding);
}

MENU_BAR_OBJECT::TabRange MENU_BAR_OBJECT::RangeAroundCurrentTab() const {
  size_t first = 0;
  size_t used = 0;
  for (size_t tab = 0; tab < tabs_.size(); ++tab) {
    const size_t cells = TextCells(TitleOf(tab)) + kTabPadding;
    used += cells;
    if (used < width_ - kTabPadding) continue;
    if (tab > current_) return {first, tab};
    first = tab;
    used = cells;
  }
  return {first, tabs_.size()};
}

EFI_STATUS MENU_BAR_OBJECT::Draw() {
  DrawRepeated(column_, row_, u' ', width_, kBarColors);
  const TabRange range = RangeAroundCurrentTab();

  size_t column = column_ + 1;
  for (size_t tab = range.first; tab < range.end && column < width_; ++tab) {
    const std::u16string title = Ellipsize(TitleOf(tab), width_ - column);
    if (tab == current_ || !on_sub_page_) {
      DrawString(column, row_, u' ' + title + u' ',
                 tab == current_ ? kCurrentTabColors : kBarColors);
    }
    column += TextCells(title) + kTabPadding;
  }

  if (!on_sub_page_ && range.first > 0) {
    DrawRepeated(column_, row_, Glyph::kLeftTriangle, 1, kBarColors);
  }
  if (!on_sub_page_ && range.end < tabs_.size()) {
    DrawRepeated(gScreenColumns - 1, row_, Glyph::kRightTriangle, 1, kBarColors);
  }
  MarkDirty();
  return EFI_SUCCESS;
}

EFI_STATUS MENU_BAR_OBJECT::HandleAction(ACTION_OBJECT& action) {
  const PAGE_OBJECT* page = CurrentBrowserPage();
  if (!page || page->is_modal()) return EFI_UNSUPPORTED;
  const KeyAction command = action.KeyCommand();
  if (command != KeyAction::kLeft && command != KeyAction::kRight) return EFI_UNSUPPORTED;

  if (!on_sub_page_ && !tabs_.empty()) {
    const size_t step = command == KeyAction::kRight ? 1 : tabs_.size() - 1;
    OnMenuBarPage(tabs_[(current_ + step) % tabs_.size()].page_id);
  }
  return EFI_SUCCESS;
}
