#include "front_end/advanced_mode/menu_bar.h"

#include "front_end/advanced_mode/advanced_frame.h"
#include "front_end/advanced_mode/back_row.h"
#include "front_end/advanced_mode/form_pages.h"
#include "front_end/favourites/favourite_list.h"
#include "front_end/forms/engine_pages.h"
#include "front_end/page_model/node_updates.h"
#include "resources/pages/advanced_frame.h"
#include "setup_core/data/tables.h"

namespace {

// What an entry does when it gets the focus.
enum class OnFocus { kSlideIn, kShowAtOnce, kNothing };
OnFocus on_focus = OnFocus::kSlideIn;

class MenuEntryItem final : public PageModelItem {
 public:
  explicit MenuEntryItem(const PAGE_RECORD& page)
      : page_id(page.page_id),
        form_id(page.form_id),
        page_to_show(page.page_id),
        is_favourites(&page == FindSetupFormPage(form_id::kFavourites)) {}

  std::optional<ItemValue> GetItemText() override {
    const PAGE_RECORD* page = FindBoundPage(page_id);
    return page ? std::optional(ItemValue::Text(GetPageTitle(*page))) : std::nullopt;
  }

  void OnActivated(const void*) override {
    const OnFocus action = std::exchange(on_focus, OnFocus::kSlideIn);
    if (action == OnFocus::kNothing) return;
    if (!FindBoundPage(page_to_show) || (is_favourites && gFavouritesChanged)) {
      page_to_show = page_id;
    }
    if (is_favourites && page_to_show == page_id) gFavouritesDepth = 0;
    gAdvancedFocusItem = this;
    ShowMenuForm(page_to_show, is_favourites, action == OnFocus::kSlideIn);
  }

  void Focus(OnFocus action) const {
    on_focus = action;
    FocusNode(*node());
    on_focus = OnFocus::kSlideIn;
  }

  const uint16_t page_id;
  const uint16_t form_id;
  uint16_t page_to_show;
  const bool is_favourites;
};

PageModelNode& MenuBar() { return *FindNodeById(*gAdvancedFrame, advanced_frame::kMenuBar); }

template <typename Predicate>
MenuEntryItem* FindEntry(Predicate is_wanted) {
  for (const NodePtr& node : MenuBar().children()) {
    auto* entry = static_cast<MenuEntryItem*>(node->item());
    if (is_wanted(*entry)) return entry;
  }
  return nullptr;
}

MenuEntryItem* EntryAbove(const PAGE_RECORD& page) {
  const uint16_t top = TopPageOf(page).page_id;
  return FindEntry([top](const MenuEntryItem& entry) { return entry.page_id == top; });
}

// The entry through which the user came to the page.
MenuEntryItem* OpenEntryOf(const PAGE_RECORD& page) {
  if (!gFavouritesMode) return EntryAbove(page);
  return FindEntry([](const MenuEntryItem& entry) { return entry.is_favourites; });
}

bool Open(const MenuEntryItem* entry) {
  if (entry) entry->Focus(OnFocus::kShowAtOnce);
  return entry != nullptr;
}

}  // namespace

void BuildMenuBar() {
  PageModelNode& bar = MenuBar();
  for (const PAGE_RECORD& page : Pages()) {
    if (!IsMenuPage(page)) continue;
    AppendChildNode(bar, WidgetType::kTextButton, advanced_frame::kMenuEntry)
        .SetItem<MenuEntryItem>(page);
  }
  ApplyPageAttributes(bar, advanced_frame::kPage.attributes);
}

bool FocusMenuEntry(uint16_t form_id) {
  return Open(
      FindEntry([form_id](const MenuEntryItem& entry) { return entry.form_id == form_id; }));
}

bool OpenMenuAtPage(const PAGE_RECORD& page) {
  MenuEntryItem* entry = EntryAbove(page);
  if (entry) entry->page_to_show = page.page_id;
  return Open(entry);
}

void FocusFirstMenuEntry() {
  Open(FindEntry([](const MenuEntryItem&) { return true; }));
}

void MarkMenuEntry(const PAGE_RECORD& page) {
  if (MenuEntryItem* entry = OpenEntryOf(page)) entry->page_to_show = page.page_id;
}

void RetraceMenuEntry(const PAGE_RECORD& page) {
  const MenuEntryItem* entry = OpenEntryOf(page);
  CWidget* bar = MenuBar().widget();
  CWidget* marked = entry ? entry->node()->widget() : nullptr;
  if (!bar || !marked) return;
  bar->SetUserData(marked);
  bar->UpdateMarkedWidget();
  entry->node()->control()->UpdateVisualState();
}

void RestOnMenuEntry(const PAGE_RECORD& page) {
  const MenuEntryItem* entry = OpenEntryOf(page);
  if (!entry) entry = FindEntry([](const MenuEntryItem&) { return true; });
  if (entry && FocusedWidget() != entry->node()->widget()) entry->Focus(OnFocus::kNothing);
}

MenuBarPlace NoteMenuBarPlace() {
  MenuBarPlace place;
  for (const NodePtr& node : MenuBar().children()) {
    const auto* entry = static_cast<const MenuEntryItem*>(node->item());
    place.pages_to_show.emplace_back(entry->page_id, entry->page_to_show);
    if (entry == gAdvancedFocusItem) place.open_entry = entry->page_id;
  }
  return place;
}

void RestoreMenuBarPlace(const MenuBarPlace& place) {
  for (const auto& [page_id, page_to_show] : place.pages_to_show) {
    const uint16_t entry_page = page_id;
    MenuEntryItem* entry =
        FindEntry([entry_page](const MenuEntryItem& one) { return one.page_id == entry_page; });
    if (!entry) continue;
    entry->page_to_show = page_to_show;
    if (place.open_entry == entry_page) gAdvancedFocusItem = entry;
  }
}
