#include "front_end/advanced_mode/back_row.h"

#include "front_end/advanced_mode/form_pages.h"
#include "front_end/forms/engine_pages.h"
#include "resources/pages/form_page.h"

size_t gFavouritesDepth = 0;

namespace {

// The arrow before the path. It takes no focus, but a click on it leads back as the path does.
class BackIconItem final : public PageModelItem {
 public:
  void OnActivated(const void*) override { LeaveCurrentForm(); }
};

class BackButtonItem final : public PageModelItem {
 public:
  explicit BackButtonItem(uint16_t page_id) : page_id_(page_id) {}

  std::optional<ItemValue> GetItemText() override {
    return ItemValue::Text(BuildPagePath(page_id_));
  }
  void OnActivated(const void*) override { LeaveCurrentForm(); }
  void OnFocusChanged(bool focused) override {
    if (focused) RememberFocusedRow(*node()->parent());
  }

 private:
  uint16_t page_id_;
};

}  // namespace

void AppendBackRow(PageModelNode& list, uint16_t page_id) {
  PageModelNode& row = AppendChildNode(list, WidgetType::kPackPanel, form_page::kBackRow);
  AppendChildNode(row, WidgetType::kStateImage, form_page::kBackIcon).SetItem<BackIconItem>();
  AppendChildNode(row, WidgetType::kTextButton, form_page::kBackButton)
      .SetItem<BackButtonItem>(page_id);
}

std::u16string BuildPagePath(uint16_t page_id) {
  const PAGE_RECORD* page = FindBoundPage(page_id);
  if (!page) return {};
  const PAGE_RECORD* const favourites =
      gFavouritesMode ? FindSetupFormPage(form_id::kFavourites) : nullptr;

  std::u16string path;
  // The forms of drivers that lead to each other end the walk after as many steps as there are.
  size_t steps = Pages().size();
  for (size_t depth = 0;
       BackPageOf(*page) && steps != 0 && (!favourites || depth < gFavouritesDepth);
       ++depth, --steps) {
    path.insert(0, u'\\' + GetPageTitle(*page));
    page = BackPageOf(*page);
  }
  return GetPageTitle(favourites ? *favourites : *page) + path;
}
