#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "front_end/forms/mirrored_control.h"
#include "platform/protocols/post_service.h"
#include "toolkit/core/base_control.h"

class PageModelNode;

// Fills the list box of a newly built page, shows the page and waits. Returns the index of the
// entry chosen, if one was. The caller then shows whatever comes next, and frees the page.
std::optional<size_t> RunModalList(PageModelNode& page, PageModelNode& list,
                                   const std::vector<std::u16string>& entries,
                                   std::function<std::optional<ControlState>()> state = nullptr);

// The pop-up with a title, a message and the entries to pick one from. Returns the index of the
// entry chosen, if one was.
std::optional<size_t> ChooseFromListPopup(std::u16string title, std::u16string message,
                                          std::vector<std::u16string> entries);

// Hands the engine control whose driver is being called to the menu below: its list then stands
// for the control and takes its state, as the control's own row would. Null takes it back.
void SetListPopupItem(Ref<MirroredControl> control);

// The POST service's menu while the graphical setup runs: a modal list to pick one item from.
// Of items with the same string, the first is reported. EFI_UNSUPPORTED when it is left without a
// choice, or has nothing to offer.
EFI_STATUS EFIAPI ShowGraphicalMenu(void* strings, uint16_t title_id, uint16_t help_id,
                                    POST_MENU_ITEM* items, uint16_t item_count, uint16_t* selected);
