// Raising hooks. The functions run at once, in table order, at the caller's task priority.
#pragma once

#include <type_traits>

#include "setup_core/hooks/hook_table.h"

// The rows that a raise of the id runs: those of the hook table or, when the id is not in that at
// all, the id's default handler.
std::span<const HookRow> FindHookHandlers(uint32_t id);

// Calls every function registered for the id. Returns the result of the last, or zero.
template <typename Result, typename... Arguments>
Result RaiseHook(HookId<Result(Arguments...)> id, std::type_identity_t<Arguments>... arguments) {
  if constexpr (std::is_void_v<Result>) {
    for (const HookRow& row : FindHookHandlers(id.value)) {
      if (auto* function = row.function(id)) function(arguments...);
    }
  } else {
    Result result{};
    for (const HookRow& row : FindHookHandlers(id.value)) {
      if (auto* function = row.function(id)) result = function(arguments...);
    }
    return result;
  }
}

// Runs every function, and returns whether any of them returned true.
bool RaiseCheckPostPasswordHook();

inline void RaiseDrawPostLogoHook() { RaiseHook(HOOK_DRAW_POST_LOGO); }
inline void RaiseCheckEntryPasswordHook() { RaiseHook(HOOK_CHECK_ENTRY_PASSWORD); }
inline void RaiseProceedToBootHook() { RaiseHook(HOOK_PROCEED_TO_BOOT); }
inline void RaiseEngineLoadedHook() { RaiseHook(HOOK_ENGINE_LOADED); }
inline void RaisePostFlowStartHook() { RaiseHook(HOOK_POST_FLOW_START); }
inline KeyAction RaiseMapKeyToActionHook(const KEY_CODE_DATA& key) {
  return RaiseHook(HOOK_MAP_KEY_TO_ACTION, key);
}
inline void RaisePollPostKeyHook(EFI_EVENT event, void* context) {
  RaiseHook(HOOK_POLL_POST_KEY, event, context);
}
inline void RaiseBeforeLegacyBootHook() { RaiseHook(HOOK_BEFORE_LEGACY_BOOT); }
inline void RaiseAfterLegacyBootHook() { RaiseHook(HOOK_AFTER_LEGACY_BOOT); }
inline void RaiseBeforeEfiBootHook() { RaiseHook(HOOK_BEFORE_EFI_BOOT); }
inline void RaiseAfterEfiBootHook() { RaiseHook(HOOK_AFTER_EFI_BOOT); }
inline void RaiseSettingsSavedHook() { RaiseHook(HOOK_SETTINGS_SAVED); }
inline void RaiseDefaultsLoadedHook() { RaiseHook(HOOK_DEFAULTS_LOADED); }
inline void RaisePostWaitTickHook() { RaiseHook(HOOK_POST_WAIT_TICK); }
inline uintptr_t RaiseReserved10Hook(void* argument) {
  return RaiseHook(HOOK_RESERVED_10, argument);
}
inline uintptr_t RaiseReserved11Hook(void* argument) {
  return RaiseHook(HOOK_RESERVED_11, argument);
}
inline uintptr_t RaiseReserved12Hook(void* argument) {
  return RaiseHook(HOOK_RESERVED_12, argument);
}
inline uintptr_t RaiseReserved13Hook(void* argument) {
  return RaiseHook(HOOK_RESERVED_13, argument);
}
inline void RaiseEncodePasswordHook(char16_t* text, size_t byte_length) {
  RaiseHook(HOOK_ENCODE_PASSWORD, text, byte_length);
}
inline EFI_STATUS RaiseGetColorSchemeHook(COLOR_SCHEME& scheme) {
  return RaiseHook(HOOK_GET_COLOR_SCHEME, scheme);
}
inline void RaiseKeyRejectedHook() { RaiseHook(HOOK_KEY_REJECTED); }
inline void RaiseUserDefaultsRestoredHook() { RaiseHook(HOOK_USER_DEFAULTS_RESTORED); }
inline void RaiseDefaultCachesBuiltHook() { RaiseHook(HOOK_DEFAULT_CACHES_BUILT); }
inline void RaiseChangesDiscardedHook() { RaiseHook(HOOK_CHANGES_DISCARDED); }
inline void RaiseVariableValueChangedHook() { RaiseHook(HOOK_VARIABLE_VALUE_CHANGED); }
inline void RaiseShowBootMenuHook() { RaiseHook(HOOK_SHOW_BOOT_MENU); }
inline void RaiseBootMenuSelectionHook() { RaiseHook(HOOK_BOOT_MENU_SELECTION); }
inline void RaiseLoadOptimizedDefaultsHook(const VariableCache& defaults,
                                           const ENGINE_MESSAGE* question) {
  RaiseHook(HOOK_LOAD_OPTIMIZED_DEFAULTS, defaults, question);
}
inline void RaiseBeforeSavedResetHook() { RaiseHook(HOOK_BEFORE_SAVED_RESET); }
inline KeyAction RaiseMapMouseToActionHook(const CLICK_RECORD* click) {
  return RaiseHook(HOOK_MAP_MOUSE_TO_ACTION, click);
}
inline void RaiseBeforeBootOverrideHook() { RaiseHook(HOOK_BEFORE_BOOT_OVERRIDE); }
inline void RaisePostScreenReadyHook() { RaiseHook(HOOK_POST_SCREEN_READY); }
inline void RaiseSetupPagesInitHook() { RaiseHook(HOOK_SETUP_PAGES_INIT); }
inline void RaiseScreenRedrawnHook() { RaiseHook(HOOK_SCREEN_REDRAWN); }
inline void RaiseReserved24Hook(EFI_EVENT event, void* context) {
  RaiseHook(HOOK_RESERVED_24, event, context);
}
inline void RaiseQuietBootEndedHook() { RaiseHook(HOOK_QUIET_BOOT_ENDED); }
inline void RaiseSetupStartedHook() { RaiseHook(HOOK_SETUP_STARTED); }
inline void RaiseReserved27Hook() { RaiseHook(HOOK_RESERVED_27); }
