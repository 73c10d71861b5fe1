// The points at which board code plugs into the engine, each with the type of its functions.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/protocols/key_code.h"
#include "platform/uefi/base.h"
#include "support/key_action.h"

class VariableCache;
struct CLICK_RECORD;    // Defined by the text UI,
struct COLOR_SCHEME;    // as are this
struct ENGINE_MESSAGE;  // and this.

using PlainHook = void();
using PasswordCheckHook = bool();
using KeyToActionHook = KeyAction(KEY_CODE_DATA key);  // By value: each function has its own copy.
using ClickToActionHook = KeyAction(const CLICK_RECORD* click);
using PollHook = void(EFI_EVENT event, void* context);
using QueryHook = uintptr_t(void* argument);
using EncodePasswordHook = void(char16_t* text, size_t byte_length);
using ColorSchemeHook = EFI_STATUS(COLOR_SCHEME& scheme);
using DefaultsHook = void(const VariableCache& defaults, const ENGINE_MESSAGE* question);

template <typename Function>
struct HookId {
  uint32_t value;
};

inline constexpr HookId<PlainHook> HOOK_DRAW_POST_LOGO{0xFFFF0001};
inline constexpr HookId<PasswordCheckHook> HOOK_CHECK_POST_PASSWORD{0xFFFF0002};
inline constexpr HookId<PlainHook> HOOK_CHECK_ENTRY_PASSWORD{0xFFFF0003};
inline constexpr HookId<PlainHook> HOOK_PROCEED_TO_BOOT{0xFFFF0004};
inline constexpr HookId<PlainHook> HOOK_ENGINE_LOADED{0xFFFF0005};
inline constexpr HookId<PlainHook> HOOK_POST_FLOW_START{0xFFFF0006};
inline constexpr HookId<KeyToActionHook> HOOK_MAP_KEY_TO_ACTION{0xFFFF0007};
inline constexpr HookId<PollHook> HOOK_POLL_POST_KEY{0xFFFF0008};
inline constexpr HookId<PlainHook> HOOK_BEFORE_LEGACY_BOOT{0xFFFF0009};
inline constexpr HookId<PlainHook> HOOK_AFTER_LEGACY_BOOT{0xFFFF000A};
inline constexpr HookId<PlainHook> HOOK_BEFORE_EFI_BOOT{0xFFFF000B};
inline constexpr HookId<PlainHook> HOOK_AFTER_EFI_BOOT{0xFFFF000C};
inline constexpr HookId<PlainHook> HOOK_SETTINGS_SAVED{0xFFFF000D};
inline constexpr HookId<PlainHook> HOOK_DEFAULTS_LOADED{0xFFFF000E};
inline constexpr HookId<PlainHook> HOOK_POST_WAIT_TICK{0xFFFF000F};
inline constexpr HookId<QueryHook> HOOK_RESERVED_10{0xFFFF0010};
inline constexpr HookId<QueryHook> HOOK_RESERVED_11{0xFFFF0011};
inline constexpr HookId<QueryHook> HOOK_RESERVED_12{0xFFFF0012};
inline constexpr HookId<QueryHook> HOOK_RESERVED_13{0xFFFF0013};
inline constexpr HookId<EncodePasswordHook> HOOK_ENCODE_PASSWORD{0xFFFF0014};
inline constexpr HookId<ColorSchemeHook> HOOK_GET_COLOR_SCHEME{0xFFFF0015};
inline constexpr HookId<PlainHook> HOOK_KEY_REJECTED{0xFFFF0016};
inline constexpr HookId<PlainHook> HOOK_USER_DEFAULTS_RESTORED{0xFFFF0017};
inline constexpr HookId<PlainHook> HOOK_DEFAULT_CACHES_BUILT{0xFFFF0018};
inline constexpr HookId<PlainHook> HOOK_CHANGES_DISCARDED{0xFFFF0019};
inline constexpr HookId<PlainHook> HOOK_VARIABLE_VALUE_CHANGED{0xFFFF001A};
inline constexpr HookId<PlainHook> HOOK_SHOW_BOOT_MENU{0xFFFF001B};
inline constexpr HookId<PlainHook> HOOK_BOOT_MENU_SELECTION{0xFFFF001C};
inline constexpr HookId<DefaultsHook> HOOK_LOAD_OPTIMIZED_DEFAULTS{0xFFFF001D};
inline constexpr HookId<PlainHook> HOOK_BEFORE_SAVED_RESET{0xFFFF001E};
inline constexpr HookId<ClickToActionHook> HOOK_MAP_MOUSE_TO_ACTION{0xFFFF001F};
inline constexpr HookId<PlainHook> HOOK_BEFORE_BOOT_OVERRIDE{0xFFFF0020};
inline constexpr HookId<PlainHook> HOOK_POST_SCREEN_READY{0xFFFF0021};
inline constexpr HookId<PlainHook> HOOK_SETUP_PAGES_INIT{0xFFFF0022};
inline constexpr HookId<PlainHook> HOOK_SCREEN_REDRAWN{0xFFFF0023};
inline constexpr HookId<PollHook> HOOK_RESERVED_24{0xFFFF0024};
inline constexpr HookId<PlainHook> HOOK_QUIET_BOOT_ENDED{0xFFFF0025};
inline constexpr HookId<PlainHook> HOOK_SETUP_STARTED{0xFFFF0026};
inline constexpr HookId<PlainHook> HOOK_RESERVED_27{0xFFFF0027};
