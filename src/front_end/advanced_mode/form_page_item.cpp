/*
 * Turns a page record into the rows of a form and keeps enough of the record to tell later whether
 * those rows still fit. Build makes the form hidden, and BuildRows can refill it later in place.
 * The favourites take another path than the other pages, with their own flag for changes.
 */
#include "front_end/advanced_mode/form_page_item.h"

#include "front_end/advanced_mode/back_row.h"
#include "front_end/advanced_mode/form_pages.h"
#include "front_end/favourites/favourite_list.h"
#include "front_end/forms/control_row.h"
#include "front_end/forms/engine_pages.h"
#include "resources/pages/form_page.h"
#include "setup_core/data/tables.h"

namespace {

std::vector<const void*> OpcodesOf(const PAGE_RECORD& page) {
  std::vector<const void*> opcodes;
  for (const CONTROL_RECORD& control : PageControls(page)) opcodes.push_back(control.opcode);
  return opcodes;
}

void BuildFavouritesPanel(PageModelNode& list) {
  for (const MyFavEntry& favourite : gFavourites) {
    // A favourite that resolves to no control gets no row but stays in the list.
    if (const CONTROL_RECORD* control = ResolveFavourite(favourite)) {
      AddEngineControlNodes(list, new MirroredControl(*control), favourite.form_id);
    }
  }
  gFavouritesChanged = false;
}

}  // namespace

FormPageItem& FormPageItem::Build(PageModelNode& form_area, const PAGE_RECORD& page) {
  PageModelNode& form = AppendChildNode(form_area, BuildPage(form_page::kPage));
  FormPageItem& item = form.SetItem<FormPageItem>();
  item.StoreState(ControlState::kHidden);
  item.BuildRows(page);
  return item;
}

PageModelNode& FormPageItem::list() const { return *FindNodeById(*node(), form_page::kList); }

bool FormPageItem::Mirrors(const PAGE_RECORD& page) const {
  // Opcodes are compared by address and in order, so a control added, removed or moved makes the
  // rows outdated.
  return page.form_id == form_id_ && OpcodesOf(page) == opcodes_;
}

bool FormPageItem::HasChangingRows() const {
  return shows_favourites_ ? gFavouritesChanged : has_changing_list_;
}

void FormPageItem::BuildRows(const PAGE_RECORD& page) {
  page_id_ = page.page_id;
  form_id_ = page.form_id;
  opcodes_ = OpcodesOf(page);
  // This compares addresses, so the page must be the record in the table, not a copy.
  shows_favourites_ = &page == FindSetupFormPage(form_id::kFavourites);

  PageModelNode& rows = list();
  // The widgets go first, while the nodes that lead to them still exist.
  DestroyNodeWidgets(rows);
  FreeChildNodes(rows);
  if (shows_favourites_) {
    BuildFavouritesPanel(rows);
  } else {
    if (BackPageOf(page)) AppendBackRow(rows, page.page_id);
    has_changing_list_ = AddEnginePageRows(rows, page);
  }
  ApplyPageAttributes(rows, form_page::kPage.attributes);
}
