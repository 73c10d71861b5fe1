#include "front_end/startup/setup_pages.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "front_end/advanced_mode/advanced_frame.h"
#include "front_end/advanced_mode/form_pages.h"
#include "front_end/advanced_mode/form_set_changes.h"
#include "front_end/boot_pages/start_page.h"
#include "front_end/change_log/change_log.h"
#include "front_end/dialogs/confirm_page.h"
#include "front_end/display_language.h"
#include "front_end/easy_mode/easy_mode_page.h"
#include "front_end/favourites/favourite_list.h"
#include "front_end/page_model/show_page.h"
#include "front_end/setup_access/setup_access.h"
#include "front_end/system_info/system_info.h"
#include "platform/heap_places.h"
#include "post_boot/driver_entry.h"
#include "post_boot/flow/post_state.h"
#include "post_boot/host.h"
#include "setup_core/actions/prepare_setup.h"
#include "setup_core/actions/setup_actions.h"
#include "setup_core/data/tables.h"
#include "setup_core/hii/string_width.h"
#include "setup_core/hooks/hooks.h"
#include "setup_core/variables/variable_cache.h"

namespace {

bool gSetupPagesReady = false;

// The page that was current when a boot freed the setup's pages, to which its return leads.
enum class ReleasedFrom { kStartPage, kAdvancedFrame, kEasyMode };
ReleasedFrom gReleasedFrom = ReleasedFrom::kStartPage;

// The current page's item to focus, as the places of its node and its ancestors among their
// siblings. The pages are built again the same, but for the frame's forms, which are built as
// they are shown: a row of a form is found again by what the frame remembers of it.
using NodePlace = std::vector<size_t>;
std::optional<NodePlace> gHeldFocus;

std::optional<NodePlace> PlaceOfCurrentItem() {
  const PageModelNode* node = gCurrentPageItem ? gCurrentPageItem->node() : nullptr;
  const PageModelNode* const form_area = FormArea();
  NodePlace place;
  for (; node && node != gCurrentPageNode; node = node->parent()) {
    const PageModelNode* parent = node->parent();
    if (!parent || parent == form_area) return std::nullopt;
    const auto at = std::ranges::find(parent->children(), node, &NodePtr::get);
    place.insert(place.begin(), static_cast<size_t>(at - parent->children().begin()));
  }
  if (!node) return std::nullopt;
  return place;
}

PageModelItem* ItemAtPlace(PageModelNode& page, const NodePlace& place) {
  PageModelNode* node = &page;
  for (const size_t index : place) {
    if (index >= node->children().size()) return nullptr;
    node = node->children()[index].get();
  }
  return node->item();
}

void ClearResetMark() {
  constexpr uint16_t kClear = 0;
  if (const std::optional<uint32_t> index = FindVariableByStoreId(kResetMarkStoreId)) {
    SetVariableValue(*index, 0, sizeof(kClear), &kClear);
  }
}

EFI_STATUS PrepareSetupPages() {
  const ScopedKeptHeap kept_heap;  // The engine and the caches last the setup.
  gEnterSetup = false;
  PrepareSetupEntry();
  if (const EFI_STATUS status = PrepareSetupData(); EFI_ERROR(status)) return status;

  RememberFirstDisplayLanguage();
  RaiseSetupPagesInitHook();
  RaiseSetupStartedHook();
  ClearResetMark();
  TakeSetupEntrySnapshot();

  InitSystemInfo();
  PrepareEasyMode();
  BuildAdvancedFrame();
  LoadFavourites();
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS StartSetupPages() {
  const bool was_ready = gSetupPagesReady;
  if (!was_ready) {
    if (const EFI_STATUS status = PrepareSetupPages(); EFI_ERROR(status)) return status;
    gSetupPagesReady = true;
  }
  // A frame that has shown no form yet opens the start form by itself.
  ShowAdvancedFrame();
  if (was_ready) ShowStartForm();
  if (GetCachedSetup().start_in_easy_mode) EnterEasyMode();
  return EFI_SUCCESS;
}

bool ReleaseSetupPages() {
  if (!gSetupPagesReady) return false;
  if (IsStartPageCurrent()) {
    gReleasedFrom = ReleasedFrom::kStartPage;
  } else if (IsCurrentPage(gAdvancedFrame) || IsCurrentPage(gEasyModePage)) {
    gReleasedFrom =
        IsCurrentPage(gAdvancedFrame) ? ReleasedFrom::kAdvancedFrame : ReleasedFrom::kEasyMode;
    const ScopedKeptHeap kept_heap;  // Where the user was outlives the pages' nodes.
    gHeldFocus = PlaceOfCurrentItem();
    HoldFrameNavigation();
  } else {
    return false;
  }
  FreeAdvancedFrame();
  FreeEasyMode();
  FreeGlyphWidthCache();
  return true;
}

void RebuildSetupPages() {
  const ReleasedFrom from = std::exchange(gReleasedFrom, ReleasedFrom::kStartPage);
  if (from == ReleasedFrom::kStartPage) {
    PrepareEasyMode();
    BuildAdvancedFrame();
    return;
  }
  RebuildEasyModeAsLeft();
  BuildAdvancedFrame();
  PageModelNode& page = from == ReleasedFrom::kAdvancedFrame ? *gAdvancedFrame : *gEasyModePage;
  gCurrentPageNode = &page;
  gCurrentPageItem = nullptr;
  // Its form shown again, the frame has made the row that had the focus the item to focus.
  ResumeFrameNavigation();
  if (gHeldFocus) {
    if (PageModelItem* item = ItemAtPlace(page, *gHeldFocus)) gCurrentPageItem = item;
  }
  gHeldFocus.reset();
}

void StopSetupPages() {
  ForgetUserChanges();
  FreeAdvancedFrame();
  FreeEasyMode();
  FreeGlyphWidthCache();
  FreeConfirmPage();
  if (std::exchange(gSetupPagesReady, false)) FreeSetupEngineResources(EFI_SUCCESS);
}
