#include "front_end/boot_pages/boot_menu_popup.h"

#include "front_end/dialogs/list_dialog.h"
#include "front_end/dialogs/list_popup.h"
#include "front_end/dialogs/message_box.h"
#include "front_end/page_model/show_page.h"
#include "front_end/startup/boot_attempt.h"
#include "post_boot/boot/boot_option.h"
#include "post_boot/options/boot_menu_items.h"
#include "resources/pages/list_dialog.h"
#include "resources/strings/boot_pages.h"

void ShowBootMenuPopup() {
  std::vector<size_t> items;
  std::vector<std::u16string> names;
  for (size_t item = 0; item < CountBootMenuItems(); ++item) {
    std::optional<std::u16string> name = GetBootMenuItemName(item);
    if (!name || IsBootMenuItemDisabled(item)) continue;
    items.push_back(item);
    names.push_back(std::move(*name));
  }
  if (items.empty()) {
    ShowMessageBoxIds(StringId::kBootMenuPopupTitle, StringId::kNoBootableDevice);
    return;
  }

  // Cancelled, or after a boot that returns, the page gets the focus back where it had it.
  if (PageModelItem* focused = FocusedItem(); focused && gShownPageNode == gCurrentPageNode) {
    gCurrentPageItem = focused;
  }
  const NodePtr popup =
      BuildListDialog({.name = "boot menu", .title = StringId::kBootMenuPopupTitle, .list = {}});
  const std::optional<size_t> chosen =
      RunModalList(*popup, *FindNodeById(*popup, list_dialog::kList), names);
  if (!chosen) return ReturnToCurrentPage();
  BootFromSetup([item = items[*chosen]] { return BootBootMenuItem(item); });
}
