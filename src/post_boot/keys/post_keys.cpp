#include "post_boot/keys/post_keys.h"

#include <utility>

#include "platform/event.h"
#include "platform/protocol.h"
#include "post_boot/flow/post_state.h"
#include "post_boot/options/hot_key_options.h"
#include "post_boot/screen/post_screen.h"
#include "post_boot/services/post_service.h"
#include "resources/strings/common.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/hooks/hooks.h"
#include "text_ui/input/key_input.h"
#include "text_ui/screen/text_mode.h"

std::optional<uint16_t> gHotKeyBootTarget;

namespace {

constexpr uint64_t kPollInterval = kTimerSecond / 2;
constexpr uint32_t kNoModifiers = 0;

// This board claims no keys of its own.
constexpr std::span<const HotKeyClaimer> kHotKeyCallbacks;

ScopedEvent gPostKeyTimer;
bool gBootMenuMessageShown = false;

bool IsSetupKey(const KEY_CODE_DATA& key) {
  return MatchKey(key, SCAN_DELETE, CHAR_NULL, kNoModifiers) ||
         MatchKey(key, SCAN_F2, CHAR_NULL, kNoModifiers) ||
         MatchKey(key, SCAN_NULL, u'.', kNoModifiers);
}

void RequestBootMenu() {
  if (!std::exchange(gBootMenuMessageShown, true)) {
    ShowPostMessage(GetOwnText(StringId::kEnteringBootMenu).c_str());
  }
  gBootFlow = BootFlow::kBootMenu;
}

void HandlePostKey(const KEY_CODE_DATA& key) {
  if (IsSetupKey(key)) {
    gEnterSetup = true;
  } else if (MatchKey(key, SCAN_F8, CHAR_NULL, kNoModifiers)) {
    RequestBootMenu();
  } else if (const auto option = FindHotKeyBootOption(key)) {
    gHotKeyBootTarget = option;
    gBootFlow = BootFlow::kHotKeyBoot;
  } else if (RunHotKeyCallbacks(kHotKeyCallbacks, key)) {
    gBootFlow = BootFlow::kClaimedHotKey;
  } else if (gQuietBoot && key.Key.ScanCode == SCAN_NULL && key.Key.UnicodeChar == CHAR_TAB) {
    EndQuietBoot();
    RaiseQuietBootEndedHook();
    RedrawScreen();
  }
}

}  // namespace

void StartPostKeyTimer() {
  if (gPostKeyTimer) return;
  gPostKeyTimer = ScopedEvent::CreateTimerEvent(TimerPeriodic, kPollInterval, OnPostKeyTimer);
  if (gPostKeyTimer) gBS->SignalEvent(gPostKeyTimer.get());
}

void ClosePostKeyTimer() { gPostKeyTimer.CloseEventAndClear(); }

void EFIAPI OnPostKeyTimer(EFI_EVENT event, void* context) { RaisePollPostKeyHook(event, context); }

void PollPostKeysNow() { RaisePollPostKeyHook(nullptr, nullptr); }

std::optional<KEY_CODE_DATA> ReadPostKey() {
  auto* keyboard = HandleProtocol<KEY_CODE_PROTOCOL>(gST->ConsoleInHandle);
  KEY_CODE_DATA key{};
  if (!keyboard || EFI_ERROR(keyboard->Read(keyboard, &key))) return std::nullopt;
  const bool only_modifier = (key.KeyState.KeyToggleState & EFI_KEY_STATE_EXPOSED) != 0 &&
                             key.Key.ScanCode == SCAN_NULL && key.Key.UnicodeChar == CHAR_NULL;
  if (only_modifier) return std::nullopt;
  return key;
}

void PollPostKeys(EFI_EVENT, void*) {
  if (!gST->ConIn || gEnterSetup || gBootFlow != BootFlow::kNormal) return;
  const auto key = ReadPostKey();
  if (!key) return;
  while (ReadPostKey()) {
  }
  HandlePostKey(*key);
}

bool RunHotKeyCallbacks(std::span<const HotKeyClaimer> claimers, const KEY_CODE_DATA& key) {
  for (const HotKeyClaimer claim : claimers) {
    if (const BootFlowCallback callback = claim(key)) {
      gClaimedHotKeyCallback = callback;
      return true;
    }
  }
  return false;
}
