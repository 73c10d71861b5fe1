#include "front_end/boot_pages/boot_page.h"

#include <utility>

#include "front_end/boot_pages/boot_order_list.h"
#include "front_end/boot_pages/start_page.h"
#include "front_end/dialogs/confirm_page.h"
#include "front_end/page_model/items.h"
#include "front_end/startup/boot_attempt.h"
#include "platform/heap_places.h"
#include "post_boot/boot/boot_option.h"
#include "post_boot/options/boot_menu_items.h"
#include "post_boot/options/option_tables.h"
#include "resources/pages/boot_page.h"
#include "resources/strings/boot_pages.h"
#include "resources/strings/common.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/variables/variable_cache.h"

namespace {

using namespace boot_page;

NodePtr page;

NodeId EntryFor(BootDeviceClass device) {
  switch (device) {
    case BootDeviceClass::kFloppy:
      return kFloppyEntry;
    case BootDeviceClass::kDisc:
      return kDiscEntry;
    case BootDeviceClass::kUsb:
      return kUsbEntry;
    default:
      return kOtherEntry;
  }
}

class BbsEntryItem final : public TextItem {
 public:
  BbsEntryItem(std::u16string name, size_t item) : TextItem(std::move(name)), item_(item) {}

  bool IsBound() const override { return true; }

  void OnActivated(const void*) override {
    gCurrentPageItem = this;
    BootFromSetup([this] { return BootBootMenuItem(item_); });
  }

 private:
  const size_t item_;
};

void ShowWithFocusInList() {
  const std::vector<NodePtr>& entries = FindNodeById(*page, kList)->children();
  ShowAsCurrentPage(page.get(), entries.empty() ? nullptr : entries.front()->item());
}

void WriteBootOrderAndLeave() {
  if (const auto order = std::exchange(gPendingBootOrder, std::nullopt)) {
    // The order is dropped all the same: kept, it would be written by a later save elsewhere, and
    // a store that refused it once would keep the user on this page.
    if (EFI_ERROR(WriteOrder(kBootOptionKind, *order))) {
      return ShowConfirmation({.title = GetOwnText(StringId::kError),
                               .text = GetOwnText(StringId::kBootOrderNotSaved),
                               .buttons = Buttons::kOk,
                               .on_ok = ShowStartPage});
    }
    // Else the next save would put the old order back.
    RefreshVariableCacheEntry(kBootOrderVariable);
  }
  ShowStartPage();
}

// Gives the page's list a row for each option of the stored boot order.
void FillBootOrderList() {
  // Not the cached order: that has markers in place of the disabled options.
  FindNodeById(*page, kList)
      ->SetItem<BootOrderListItem>(kPage.attributes, EntryFor)
      .Rebuild(ReadOrder(kBootOptionKind));
}

void BuildBootPage() {
  page = BuildPage(kPage);
  FillBootOrderList();
}

void BuildBbsMenuPage() {
  const ScopedKeptHeap kept_heap;  // The boot menu's rows outlive the screen.
  page = BuildPage(kBbsMenuPage);
  PageModelNode& list = *FindNodeById(*page, kList);
  for (size_t item = 0; item < CountBootMenuItems(); ++item) {
    if (const std::optional<std::u16string> name = GetBootMenuItemName(item)) {
      AppendChildNode(list, WidgetType::kTextButton, kBbsEntry).SetItem<BbsEntryItem>(*name, item);
    }
  }
  ApplyPageAttributes(list, kBbsMenuPage.attributes);
}

}  // namespace

void ShowBootPagePanel() {
  BuildBootPage();
  ShowWithFocusInList();
}

void ConfirmBootOrderSave() {
  ShowConfirmation(StringId::kSaveAndExitTitle, StringId::kSaveAndExitText, WriteBootOrderAndLeave);
}

void ShowBbsMenuPanel() {
  BuildBbsMenuPage();
  ShowWithFocusInList();
}

bool IsBootPageCurrent() { return IsCurrentPage(page); }

void LeaveBbsMenu() {
  ShowConfirmation(StringId::kSaveAndExitTitle, StringId::kSaveAndExitText, ShowStartPage);
}
