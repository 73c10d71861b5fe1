#include "tests/toolkit/fake_host.h"

#include <cctype>
#include <map>
#include <utility>

#include "toolkit/host.h"

FakeHost gFakeHost;

KeyAction toolkit_host::MapKeyToAction(const KEY_CODE_DATA& key) {
  static const std::map<uint16_t, KeyAction> kByScanCode = {
      {SCAN_LEFT, KeyAction::kLeft},      {SCAN_RIGHT, KeyAction::kRight},
      {SCAN_UP, KeyAction::kUp},          {SCAN_DOWN, KeyAction::kDown},
      {SCAN_PAGE_UP, KeyAction::kPageUp}, {SCAN_PAGE_DOWN, KeyAction::kPageDown},
      {SCAN_HOME, KeyAction::kHome},      {SCAN_END, KeyAction::kEnd},
      {SCAN_ESC, KeyAction::kEscape}};
  static const std::map<char16_t, KeyAction> kByCharacter = {
      {u'\t', KeyAction::kTab}, {u'\r', KeyAction::kEnter}, {u'\b', KeyAction::kBackspace},
      {u'+', KeyAction::kPlus}, {u'-', KeyAction::kMinus},  {u' ', KeyAction::kSpace}};

  const char16_t character = key.Key.UnicodeChar;
  const bool shifted = key.KeyState.KeyShiftState & EFI_LEFT_SHIFT_PRESSED;
  if (character == u'\t' && shifted) return KeyAction::kShiftTab;
  if (kByScanCode.contains(key.Key.ScanCode)) return kByScanCode.at(key.Key.ScanCode);
  if (kByCharacter.contains(character)) return kByCharacter.at(character);
  if (character > u'z') return KeyAction::kNone;
  if (std::isdigit(character)) return KeyAction::kDigit;
  return std::isalpha(character) ? KeyAction::kLetter : KeyAction::kNone;
}

void toolkit_host::ServePendingWork() {
  if (const auto work = std::exchange(gFakeHost.pending_work, nullptr)) work();
}

void toolkit_host::ReportInvalidNumber(void* callback_user) {
  gFakeHost.invalid_numbers.push_back(callback_user);
  if (gFakeHost.on_invalid_number) gFakeHost.on_invalid_number();
}

bool toolkit_host::WantsPasswordOnEnter(void*) { return gFakeHost.wants_password_on_enter; }

void toolkit_host::WarnOfLineLimit() { ++gFakeHost.line_limit_warnings; }

void toolkit_host::RefreshStatePicture() { ++gFakeHost.state_picture_refreshes; }
