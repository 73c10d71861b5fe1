#include "text_ui/input/hot_keys.h"

#include <algorithm>

#include "text_ui/host.h"
#include "text_ui/input/key_input.h"

namespace {

constexpr HOT_KEY_ENTRY PlainKey(uint16_t scan_code, void (*handler)(), uint32_t flag = 0) {
  return {
      .scan_code = scan_code, .character = 0, .shift_state = 0, .handler = handler, .flag = flag};
}

}  // namespace

constexpr std::array<HOT_KEY_ENTRY, 11> gHotKeyTable = {
    PlainKey(SCAN_F3, text_host::OnHotKeyFavorites),
    PlainKey(SCAN_F7, text_host::OnHotKeyToggleMode),
    PlainKey(SCAN_F8, text_host::OnHotKeyBootMenu),
    PlainKey(SCAN_F12, text_host::OnHotKeyScreenCapture),
    PlainKey(SCAN_F6, text_host::OnHotKeyFanControl),
    PlainKey(SCAN_F10, text_host::OnHotKeySaveAndExit),
    PlainKey(SCAN_F2, text_host::OnHotKeyPreviousValues, kMarkedHotKey),
    PlainKey(SCAN_F5, text_host::OnHotKeyOptimizedDefaults, kMarkedHotKey),
    PlainKey(SCAN_F1, text_host::OnHotKeyGeneralHelp, kMarkedHotKey),
    PlainKey(SCAN_ESC, text_host::OnHotKeyExit),
    PlainKey(SCAN_F11, [] {}),
};

bool HOT_KEY_ENTRY::Matches(const KEY_CODE_DATA& key) const {
  return MatchKey(key, scan_code, character, shift_state);
}

bool IsHotKey(const KEY_CODE_DATA& key) {
  return std::any_of(gHotKeyTable.begin(), gHotKeyTable.end(),
                     [&](const HOT_KEY_ENTRY& entry) { return entry.Matches(key); });
}

void DispatchHotKey(KEY_CODE_DATA key) {
  for (const HOT_KEY_ENTRY& entry : gHotKeyTable) {
    if (entry.Matches(key)) entry.handler();
  }
}
