#include "front_end/startup/setup_pages.h"

#include "front_end/advanced_mode/advanced_frame.h"
#include "front_end/advanced_mode/form_set_changes.h"
#include "front_end/boot_pages/start_page.h"
#include "front_end/change_log/change_log.h"
#include "front_end/dialogs/confirm_page.h"
#include "front_end/display_language.h"
#include "front_end/easy_mode/easy_mode_page.h"
#include "front_end/favourites/favourite_list.h"
#include "front_end/setup_access/setup_access.h"
#include "front_end/system_info/system_info.h"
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

void ClearResetMark() {
  constexpr uint16_t kClear = 0;
  if (const std::optional<uint32_t> index = FindVariableByStoreId(kResetMarkStoreId)) {
    SetVariableValue(*index, 0, sizeof(kClear), &kClear);
  }
}

EFI_STATUS PrepareSetupPages() {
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
  if (!gSetupPagesReady || !IsStartPageCurrent()) return false;
  FreeAdvancedFrame();
  FreeEasyMode();
  FreeGlyphWidthCache();
  return true;
}

void RebuildSetupPages() {
  PrepareEasyMode();
  BuildAdvancedFrame();
}

void StopSetupPages() {
  ForgetUserChanges();
  FreeAdvancedFrame();
  FreeConfirmPage();
  if (std::exchange(gSetupPagesReady, false)) FreeSetupEngineResources(EFI_SUCCESS);
}
