// The one-time boot menu: its items, and booting the one chosen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/protocols/post_service.h"
#include "platform/uefi/base.h"

struct BOOT_MENU_ITEM {
  std::u16string name;  // Empty for the item of a hidden option.
  uint32_t index;
};

// In table order, so that an item's position is its index.
extern std::vector<BOOT_MENU_ITEM> gBootMenuItems;
extern uint16_t gSelectedBootMenuItem;

// Runs the entry password check, reloads the variable cache and fills gBootMenuItems.
EFI_STATUS BuildOneTimeBootMenu();

// Selects what a power-on would boot: "BootNext", and then the item of the first option in the boot
// order that the menu offers, else the first item. Leaving a menu without a choice boots it.
void SelectPowerOnItem();
// The user's choice, which boots before anything else.
void SelectBootMenuItem(uint16_t item);

// Unless setup has been requested, boots the selection and then every other item. Disabled and
// hidden items are never booted; "BootNext" is booted once, however its option is marked.
void BootSelectedMenuItem();

// Offers the items and "Enter Setup" in a menu, and returns that menu's status. Sets gEnterSetup or
// gSelectedBootMenuItem; without a choice the item that a power-on would boot is selected.
EFI_STATUS ChooseBootMenuItem(decltype(POST_SERVICE_PROTOCOL::ShowPostMenu) show_menu);

// Text menus that set gSelectedBootMenuItem: one of its own, and one through the POST service.
void ShowBbsPopupMenu();
void ShowBootNowMenu();
