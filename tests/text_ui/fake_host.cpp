/*
 * Answers the calls that the text UI and the setup core make to the layers above them, so that
 * both run without those layers. Hook handlers translate keys and clicks, and many of the other
 * functions do nothing or give a fixed answer. The rest read their answers from the current
 * FakeHost or note there what they were asked, so a test must keep one alive, set its fields
 * beforehand and look at its records afterwards.
 */
#include "tests/text_ui/fake_host.h"

#include <algorithm>

#include "platform/protocols/post_service.h"
#include "setup_core/actions/setup_actions.h"
#include "setup_core/boot/load_options.h"
#include "setup_core/controls/password_value.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/hooks/hook_table.h"
#include "setup_core/host.h"
#include "setup_core/variables/variable_cache.h"
#include "support/text.h"
#include "text_ui/dialogs/message_box.h"
#include "text_ui/screen/graphics_screen.h"

namespace {

// The first match wins: scan code, then the listed characters, then digit or letter. So 'k'
// scrolls up, while 'K' is not listed and counts as a letter. A key such as F1, which is in
// neither map and has no character, gives kNone, and so does é.
KeyAction MapKey(KEY_CODE_DATA key) {
  using enum KeyAction;
  static const std::map<int, KeyAction> kScanCodes = {
      {SCAN_LEFT, kLeft}, {SCAN_RIGHT, kRight},    {SCAN_UP, kUp},
      {SCAN_DOWN, kDown}, {SCAN_PAGE_UP, kPageUp}, {SCAN_PAGE_DOWN, kPageDown},
      {SCAN_HOME, kHome}, {SCAN_END, kEnd},        {SCAN_ESC, kEscape}};
  static const std::map<int, KeyAction> kCharacters = {
      {'\r', kEnter}, {'\t', kTab},     {'\b', kBackspace}, {'+', kPlus},
      {'-', kMinus},  {'k', kScrollUp}, {'m', kScrollDown}};

  const auto [scan_code, character] = key.Key;
  if (kScanCodes.contains(scan_code)) return kScanCodes.at(scan_code);
  if (kCharacters.contains(character)) return kCharacters.at(character);
  if (IsAsciiDigit(character)) return kDigit;
  return IsAsciiUpper(ToAsciiUpper(character)) ? kLetter : kNone;
}

// A plain click maps to no action; only a double click acts like Enter.
KeyAction MapClick(const CLICK_RECORD* click) {
  if (click->kind == ClickKind::kDouble) return KeyAction::kEnter;
  return click->kind == ClickKind::kDrag ? KeyAction::kDrag : KeyAction::kNone;
}

// The handlers that GetHookTable offers. A rejected key is only counted, which lets the edit box
// tests check how many keys were refused.
constexpr HookRow kHooks[] = {
    {HOOK_MAP_KEY_TO_ACTION, MapKey},
    {HOOK_ENCODE_PASSWORD, DefaultEncodePassword},
    {HOOK_KEY_REJECTED, [] { ++FakeHost::Get().rejected_keys; }},
    {HOOK_LOAD_OPTIMIZED_DEFAULTS, LoadDefaults},
    {HOOK_MAP_MOUSE_TO_ACTION, MapClick},
};

void NoteKey(const char* name) { FakeHost::Get().function_keys.push_back(name); }

}  // namespace

namespace setup_host {

std::span<const HookRow> GetHookTable() { return kHooks; }
std::span<const HookRow> GetDefaultHookHandlers() { return {}; }
// Code that asks sees a system in which setup has been neither entered nor started.
bool IsPastSetupEntry() { return false; }
bool IsSetupRunning() { return false; }
bool IsAccessRestricted() { return false; }
void SyncLegacyOrder(std::vector<uint8_t>&) {}
// No value at all, which a caller can tell from an empty list of devices.
std::optional<std::vector<EFI_HANDLE>> ListBbsDeviceHandles() { return std::nullopt; }
void BuildPageNode(uint16_t) {}
void ShowPage(uint16_t) {}
void RetirePageNode(const PAGE_RECORD&) {}
void RebindPageModel() {}
void EnsurePostScreen() {}
void ConfirmResetRequest() {}
void ConfirmSubmitRequest() {}
void ConfirmExitRequest() {}
void ExitCurrentForm() {}
void NoteDriverValueRefreshed(uint32_t, size_t, std::span<const uint8_t>) {}
void NoteDriverValueSet(uint32_t, size_t, std::span<const uint8_t>) {}
void NoteDriverValueDropped(uint32_t, size_t, std::span<const uint8_t>) {}
uint64_t CountConsoleWrites() { return 0; }
EFI_STATUS RunSetupForSendForm() { return EFI_UNSUPPORTED; }
EFI_STATUS ShowTimedMessage(std::u16string_view, std::u16string_view, unsigned) {
  return EFI_UNSUPPORTED;
}

// A query box takes string ids, so both texts are first added to the engine's strings. The answer
// of the box is dropped: the result is true however it was closed.
bool ShowMessage(std::u16string_view title, std::u16string_view text) {
  ShowQueryBox({SetHiiString(gEngineHiiHandle, 0, "en-US", title),
                SetHiiString(gEngineHiiHandle, 0, "en-US", text)},
               kPostBoxOk);
  return true;
}

// Swaps the entry at a byte offset with the place where `entry` stands now. With the order 1, 2,
// 3, offset 4 and entry 1, place 2 is meant and the result is 3, 2, 1. The cached variable is not
// changed; the caller gets the new bytes. The order must already hold `entry`, and the offset must
// lie inside it.
std::optional<std::vector<uint8_t>> MoveOrderEntry(uint32_t index, size_t offset, uint16_t entry) {
  std::vector<uint16_t> order = DecodeOrder(CopyVariableCacheEntry(index));
  std::swap(order.at(offset / sizeof(entry)), *std::find(order.begin(), order.end(), entry));
  return EncodeOrder(order);
}

}  // namespace setup_host

namespace text_host {

void InvalidateBootLogo() {}

// One white pixel stands for the logo, enough for a test to see whether it was drawn or wiped. The
// height returned is independent of it and decides how many text rows stay free.
size_t DrawTextScreenLogo(std::span<const uint8_t>, size_t x, size_t y) {
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL white = {0xFF, 0xFF, 0xFF};
  gGraphicsOutput->Blt(gGraphicsOutput, &white, EfiBltVideoFill, 0, 0, x, y, 1, 1, 0);
  return FakeHost::Get().logo_height;
}

void DispatchSpecialControl(CONTROL_RECORD& control) {
  FakeHost::Get().special_controls.push_back(control.question_id);
}

// An empty password means that none is set, so setting an empty text removes it.
bool HasHddPassword(const CONTROL_RECORD&) { return !FakeHost::Get().hdd_password.empty(); }

bool VerifyHddPassword(const CONTROL_RECORD&, std::u16string_view text) {
  return text == FakeHost::Get().hdd_password;
}

EFI_STATUS SetHddPassword(const CONTROL_RECORD&, std::u16string_view text) {
  // A frozen drive refuses before anything is stored, so the old password stays valid.
  if (FakeHost::Get().hdd_frozen) return EFI_ACCESS_DENIED;
  FakeHost::Get().hdd_password = text;
  return EFI_SUCCESS;
}

void RefreshHddSecurityVariable() {}
std::optional<uint16_t> GetLegacyOrderControlValue(const CONTROL_RECORD& control, bool up) {
  FakeHost::Get().legacy_requests.emplace_back(control.question_id, up);
  return FakeHost::Get().legacy_entry;
}
// A view of the test's own vector: changing its size while the view is in use would leave the view
// dangling.
std::span<const PageFilterRow> GetActivePageFilter() { return FakeHost::Get().page_filter; }

// The hot key handlers only note a name, and the tests compare these names and their order.
void OnHotKeyGeneralHelp() { NoteKey("help"); }
void OnHotKeyPreviousValues() { NoteKey("previous values"); }
void OnHotKeyFavorites() { NoteKey("favourites"); }
void OnHotKeyOptimizedDefaults() { NoteKey("defaults"); }
void OnHotKeyFanControl() { NoteKey("fans"); }
void OnHotKeyToggleMode() { NoteKey("mode"); }
void OnHotKeyBootMenu() { NoteKey("boot menu"); }
void OnHotKeySaveAndExit() { NoteKey("save"); }
void OnHotKeyScreenCapture() { NoteKey("capture"); }
void OnHotKeyExit() { NoteKey("escape"); }

}  // namespace text_host
