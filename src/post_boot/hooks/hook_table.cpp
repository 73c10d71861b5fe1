// What this board does at each of the engine's hook points.

#include "setup_core/hooks/hook_table.h"

#include "post_boot/boot/boot_menu.h"
#include "post_boot/flow/page_filter.h"
#include "post_boot/hooks/boot_hooks.h"
#include "post_boot/hooks/csm_hooks.h"
#include "post_boot/hooks/post_hooks.h"
#include "post_boot/hooks/reset_hooks.h"
#include "post_boot/hooks/setup_hooks.h"
#include "post_boot/host.h"
#include "post_boot/keys/key_actions.h"
#include "post_boot/keys/post_keys.h"
#include "post_boot/options/option_names.h"
#include "post_boot/options/save_options.h"
#include "post_boot/screen/graphics_mode.h"
#include "post_boot/screen/logo_screen.h"
#include "post_boot/screen/post_screen.h"
#include "post_boot/security/hdd_security.h"
#include "post_boot/security/password_check.h"
#include "post_boot/security/secure_boot_state.h"
#include "post_boot/security/tpm_state.h"
#include "post_boot/services/post_state_protocol.h"
#include "setup_core/actions/setup_actions.h"
#include "setup_core/controls/password_value.h"
#include "setup_core/host.h"
#include "text_ui/browser/browser_state.h"

namespace {

constexpr HookRow kHookTable[] = {
    {HOOK_DRAW_POST_LOGO, DrawPostLogoScreen},
    {HOOK_DRAW_POST_LOGO, ResetSystemOnRequestHook},
    {HOOK_DRAW_POST_LOGO, SwitchModeForLargeScreen},
    {HOOK_DRAW_POST_LOGO, SignalConsoleReadyHook},

    {HOOK_CHECK_POST_PASSWORD, CheckUserPasswordHook},
    {HOOK_CHECK_POST_PASSWORD, RegisterHddSecurityNotify},

    {HOOK_CHECK_ENTRY_PASSWORD, CheckBootMenuPassword},
    {HOOK_CHECK_ENTRY_PASSWORD, RenameDiskBootOptions},
    {HOOK_CHECK_ENTRY_PASSWORD, CallRecoverySlot0},

    {HOOK_PROCEED_TO_BOOT},

    {HOOK_ENGINE_LOADED, InitPostTextState},
    {HOOK_ENGINE_LOADED, InstallPostStateProtocol},
    {HOOK_ENGINE_LOADED, LocatePasswordRequest},

    {HOOK_POST_FLOW_START},
    {HOOK_MAP_KEY_TO_ACTION, MapKeyToAction},

    {HOOK_POLL_POST_KEY, PollPostKeys},
    {HOOK_POLL_POST_KEY, CallPostKeyProtocol},

    {HOOK_BEFORE_LEGACY_BOOT, SelectGraphicsMode},
    {HOOK_BEFORE_LEGACY_BOOT, ClearLegacyTableCopies},

    {HOOK_AFTER_LEGACY_BOOT, DeleteLastBootHook},
    {HOOK_AFTER_LEGACY_BOOT, BootLegacyRemainingHook},

    {HOOK_BEFORE_EFI_BOOT, SelectGraphicsMode},
    {HOOK_BEFORE_EFI_BOOT, PlaceLegacyTableCopies},
    {HOOK_BEFORE_EFI_BOOT, CallBootPrepareSlot0},
    {HOOK_BEFORE_EFI_BOOT, BootRecoveryLoader},

    {HOOK_AFTER_EFI_BOOT, CallBootPrepareSlot1},

    {HOOK_SETTINGS_SAVED, EraseDeletedOptions},
    {HOOK_SETTINGS_SAVED, IncrementSetupUpdateCount},

    {HOOK_DEFAULTS_LOADED, UpdateSecureVarPresent},
    {HOOK_DEFAULTS_LOADED, UpdatePcrBitmap},

    {HOOK_POST_WAIT_TICK},
    {HOOK_RESERVED_10},
    {HOOK_RESERVED_11},
    {HOOK_RESERVED_12},
    {HOOK_RESERVED_13},
    {HOOK_ENCODE_PASSWORD, DefaultEncodePassword},
    {HOOK_GET_COLOR_SCHEME, GetDefaultColorScheme},
    {HOOK_KEY_REJECTED},
    {HOOK_USER_DEFAULTS_RESTORED},
    {HOOK_DEFAULT_CACHES_BUILT},

    {HOOK_CHANGES_DISCARDED, RestoreDeletedOptions},
    {HOOK_CHANGES_DISCARDED, UpdateSecureVarPresent},

    {HOOK_VARIABLE_VALUE_CHANGED},
    {HOOK_SHOW_BOOT_MENU, ShowBootNowMenu},
    {HOOK_BOOT_MENU_SELECTION, ShowBbsPopupHook},
    {HOOK_LOAD_OPTIMIZED_DEFAULTS, LoadDefaults},

    {HOOK_BEFORE_SAVED_RESET, ClearCmosFlagHook},
    {HOOK_BEFORE_SAVED_RESET, RequestResetOnAmdSetupChange},
    {HOOK_BEFORE_SAVED_RESET, DisableDriveSettingsPreservation},

    {HOOK_MAP_MOUSE_TO_ACTION, MapMouseToAction},
    {HOOK_BEFORE_BOOT_OVERRIDE},
    {HOOK_POST_SCREEN_READY},

    {HOOK_SETUP_PAGES_INIT, ApplyBootFlowPageFilter},
    {HOOK_SETUP_PAGES_INIT, PatchRefreshHandlers},
    {HOOK_SETUP_PAGES_INIT, RememberAmdSetup},

    {HOOK_SCREEN_REDRAWN, SignalConsoleReadyHook},
    {HOOK_RESERVED_24},
    {HOOK_QUIET_BOOT_ENDED},

    {HOOK_SETUP_STARTED, InitCsmSetupHook},
    {HOOK_SETUP_STARTED, InstallSetupAccessProtocol},

    {HOOK_RESERVED_27},
};

// For a board that leaves an id out of its table.
constexpr HookRow kDefaultHandlers[] = {
    {HOOK_DRAW_POST_LOGO, DrawPostLogoScreen},
    {HOOK_CHECK_POST_PASSWORD, CheckSetupPassword},
    {HOOK_CHECK_ENTRY_PASSWORD, CheckBootMenuPassword},
    {HOOK_ENGINE_LOADED, InitPostTextState},
    {HOOK_MAP_KEY_TO_ACTION, MapKeyToAction},
    {HOOK_POLL_POST_KEY, PollPostKeys},
    {HOOK_ENCODE_PASSWORD, DefaultEncodePassword},
    {HOOK_GET_COLOR_SCHEME, GetDefaultColorScheme},
    {HOOK_SHOW_BOOT_MENU, ShowBbsPopupMenu},
    {HOOK_BOOT_MENU_SELECTION, BootSelectedMenuItem},
    {HOOK_LOAD_OPTIMIZED_DEFAULTS, LoadDefaults},
    {HOOK_MAP_MOUSE_TO_ACTION, MapMouseToAction},
    {HOOK_SETUP_PAGES_INIT, ApplyBootFlowPageFilter},
};

}  // namespace

std::span<const HookRow> setup_host::GetHookTable() { return kHookTable; }

std::span<const HookRow> setup_host::GetDefaultHookHandlers() { return kDefaultHandlers; }
