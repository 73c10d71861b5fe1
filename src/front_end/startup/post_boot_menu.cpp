#include "front_end/startup/post_boot_menu.h"

#include "front_end/dialogs/list_popup.h"
#include "front_end/startup/boot_attempt.h"
#include "post_boot/boot/boot_menu.h"
#include "post_boot/flow/post_state.h"
#include "post_boot/options/boot_menu_items.h"
#include "resources/strings/common.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/hooks/hooks.h"

namespace {

uint16_t OfferedName(size_t item) {
  const std::optional<std::u16string> name = GetBootMenuItemName(item);
  if (!name || IsBootMenuItemDisabled(item)) return kPostMenuNotOffered;
  return AddStringInAllLanguages(gEngineHiiHandle, *name);
}

// Without a choice the first item stays selected.
void RunBootDevicePopup() {
  std::vector<POST_MENU_ITEM> items(gBootMenuItems.size() + 1);
  for (size_t i = 0; i < gBootMenuItems.size(); ++i) items[i].string_id = OfferedName(i);
  items.back().string_id = StringId::kEnterSetup;

  gSelectedBootMenuItem = 0;
  uint16_t chosen = 0;
  if (EFI_ERROR(ShowGraphicalMenu(nullptr, StringId::kBootMenuTitle, StringId::kBootMenuHelp,
                                  items.data(), items.size(), &chosen))) {
    return;
  }
  if (chosen == gBootMenuItems.size()) {
    gEnterSetup = true;
  } else {
    gSelectedBootMenuItem = chosen;
  }
}

}  // namespace

void ShowGraphicalBootMenu() {
  BuildOneTimeBootMenu();
  RunBootDevicePopup();
  BootFromSetup([] {
    RaiseBootMenuSelectionHook();
    return EFI_SUCCESS;
  });
}
