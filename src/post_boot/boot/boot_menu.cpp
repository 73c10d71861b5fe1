#include "post_boot/boot/boot_menu.h"

#include <optional>
#include <utility>

#include "platform/heap_places.h"
#include "platform/protocol.h"
#include "post_boot/boot/boot_option.h"
#include "post_boot/flow/boot_flows.h"
#include "post_boot/flow/post_state.h"
#include "post_boot/host.h"
#include "post_boot/options/boot_menu_items.h"
#include "post_boot/options/option_tables.h"
#include "post_boot/screen/text_console.h"
#include "resources/strings/common.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/hooks/hooks.h"
#include "setup_core/variables/default_caches.h"
#include "setup_core/variables/variable_cache.h"
#include "text_ui/screen/text_mode.h"

std::vector<BOOT_MENU_ITEM> gBootMenuItems;
uint16_t gSelectedBootMenuItem = 0;

namespace {

// Leaving the menu without a choice boots what a power-on would: "BootNext" before the selection.
bool boot_next_first = false;

bool IsOffered(size_t item) { return GetBootMenuItemName(item) && !IsBootMenuItemDisabled(item); }

// The items are in table order, which need not be the boot order: an option that the operating
// system adds comes last in the table wherever it stands in the order.
std::optional<size_t> FindPowerOnItem() {
  for (const uint16_t number : ReadOrder(kBootOptionKind)) {
    const BOOT_OPTION* option = FindBootOption(number);
    // The order is normalised: a power-on tries nothing after the first inactive entry.
    if (!option || !option->is_active()) break;
    const BootMenuItemRange items = FindBootMenuItemsOf(number).value();
    for (size_t item = items.first; item < items.first + items.count; ++item) {
      if (IsOffered(item)) return item;
    }
  }
  return std::nullopt;
}

std::vector<POST_MENU_ITEM> BuildBootNowItems() {
  std::vector<POST_MENU_ITEM> items(gBootMenuItems.size() + 1);
  for (const BOOT_MENU_ITEM& item : gBootMenuItems) {
    items[item.index].string_id = IsOffered(item.index)
                                      ? AddStringInAllLanguages(gEngineHiiHandle, item.name)
                                      : kPostMenuNotOffered;
  }
  items.back().string_id = StringId::kEnterSetup;
  return items;
}

}  // namespace

EFI_STATUS BuildOneTimeBootMenu() {
  PrepareSetupEntry();
  WriteOptionCounts();
  const EFI_STATUS status = LoadVariableCache(&gStdDefaultsCache);
  if (EFI_ERROR(status)) return status;

  SetLargestTextGrid();
  const ScopedKeptHeap kept_heap;  // The items outlive the screen that lists them.
  gBootMenuItems.clear();
  for (uint32_t index = 0; index < CountBootMenuItems(); ++index) {
    gBootMenuItems.push_back({GetBootMenuItemName(index).value_or(u""), index});
  }
  return status;
}

void SelectPowerOnItem() {
  gSelectedBootMenuItem = static_cast<uint16_t>(FindPowerOnItem().value_or(0));
  boot_next_first = true;
}

void SelectBootMenuItem(uint16_t item) {
  gSelectedBootMenuItem = item;
  boot_next_first = false;
}

void BootSelectedMenuItem() {
  if (gEnterSetup) return;
  if (std::exchange(boot_next_first, false)) {
    if (const auto next = ReadBootNext()) {
      DeleteBootNext();
      BootLoadOption(*next);
    }
  }
  const size_t selected = gSelectedBootMenuItem;
  if (IsOffered(selected)) BootBootMenuItem(selected);
  for (size_t item = 0; item < gBootMenuItems.size(); ++item) {
    if (item != selected && IsOffered(item)) BootBootMenuItem(item);
  }
}

EFI_STATUS ChooseBootMenuItem(decltype(POST_SERVICE_PROTOCOL::ShowPostMenu) show_menu) {
  std::vector<POST_MENU_ITEM> items = BuildBootNowItems();
  uint16_t chosen = 0;
  const EFI_STATUS status = show_menu(gEngineHiiHandle, StringId::kBootMenuTitle,
                                      StringId::kBootMenuHelp, items.data(), items.size(), &chosen);
  SelectPowerOnItem();
  if (status != EFI_SUCCESS) return status;
  if (chosen == gBootMenuItems.size()) {
    gEnterSetup = true;
  } else {
    SelectBootMenuItem(chosen);
  }
  return status;
}

void ShowBootNowMenu() {
  auto* service = LocateProtocol<POST_SERVICE_PROTOCOL>();
  if (!service) return;
  BlankTextScreen();
  SetScreenLayout();
  if (ChooseBootMenuItem(service->ShowPostMenu) == EFI_ABORTED) RaiseProceedToBootHook();
  gBootFlow = BootFlow::kNormal;
  WriteBootFlowVariable(BootFlow::kNormal);
}
