#include "post_boot/security/password_check.h"

#include <algorithm>

#include "platform/event.h"
#include "platform/protocols/post_events.h"
#include "platform/variable.h"
#include "post_boot/keys/post_keys.h"
#include "post_boot/screen/text_console.h"
#include "post_boot/security/password_box.h"
#include "post_boot/services/external_ui.h"
#include "post_boot/status_codes.h"
#include "resources/strings/common.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/hii/string_width.h"
#include "setup_core/hooks/hooks.h"
#include "setup_core/services/named_event.h"
#include "setup_core/variables/variable_cache.h"
#include "support/byte_reader.h"
#include "support/text.h"
#include "text_ui/screen/screen_buffer.h"

AccessLevel gAccessLevel = AccessLevel::kUnchecked;

namespace {

constexpr size_t kPasswordTries = 3;
constexpr size_t kFieldSize = kPasswordLength * sizeof(char16_t);

ConstByteSpan PostField(const PASSWORD_VARIABLE& record) {
  return BytesOf(record).subspan(offsetof(PASSWORD_VARIABLE, post_password), kFieldSize);
}

ConstByteSpan SetupField(const PASSWORD_VARIABLE& record) {
  return BytesOf(record).subspan(offsetof(PASSWORD_VARIABLE, setup_password), kFieldSize);
}

bool IsSet(ConstByteSpan field) {
  return std::ranges::any_of(field, [](uint8_t byte) { return byte != 0; });
}

// Passwords are stored encoded, but records that hold the upper-cased text itself exist.
bool Matches(const TypedText& entry, ConstByteSpan field) {
  if (!IsSet(field)) return false;
  TypedText upper_cased = entry;
  std::transform(entry.data(), entry.data() + kPasswordLength, upper_cased.data(),
                 ToAsciiUpper<char16_t>);
  TypedText encoded = entry;
  RaiseEncodePasswordHook(encoded.data(), kFieldSize);
  return std::memcmp(upper_cased.data(), field.data(), kFieldSize) == 0 ||
         std::memcmp(encoded.data(), field.data(), kFieldSize) == 0;
}

AccessLevel LevelGrantedBy(const TypedText& entry) {
  const auto record = ReadPasswordVariable();
  if (!record) return AccessLevel::kUnchecked;
  if (Matches(entry, SetupField(*record))) return AccessLevel::kFull;
  if (!Matches(entry, PostField(*record))) return AccessLevel::kUnchecked;
  return IsSet(SetupField(*record)) ? AccessLevel::kRestricted : AccessLevel::kFull;
}

void WriteSystemAccess(AccessLevel level) {
  gAccessLevel = level;
  const uint8_t restricted = level == AccessLevel::kRestricted;
  WriteNvram(kSystemAccessName, kSystemAccessGuid, kVolatileBootVariable, BytesOf(restricted));
}

AccessLevel ReadUntilGranted(const PasswordBox& box, size_t& tries) {
  TypedText entry(kPasswordLength);
  while (tries != 0) {
    const EFI_STATUS status = box.ReadPasswordEntry(entry);
    if (status == EFI_ABORTED) continue;
    if (status == EFI_TIMEOUT) break;
    const AccessLevel level = LevelGrantedBy(entry);
    if (level != AccessLevel::kUnchecked) return level;
    if (--tries != 0) box.ShowMessage(StringId::kInvalidPassword, /*wait=*/true);
  }
  return AccessLevel::kUnchecked;
}

void DemandPassword(PasswordCheckKind kind) {
  size_t tries = kPasswordTries;
  const AccessLevel level = HasExternalSetupUi()
                                ? AccessLevel{gExternalSetupUi->CheckPassword(kind, &tries, 0)}
                                : CheckPostPassword(tries);
  if (level == AccessLevel::kUnchecked) HaltUntilReset();
  gAccessLevel = level;
}

}  // namespace

std::optional<PASSWORD_VARIABLE> ReadPasswordVariable() {
  Bytes record = CopyVariableCacheEntry(kPasswordVariable);
  if (record.size() != sizeof(PASSWORD_VARIABLE)) record = ReadSetupVariable(kPasswordVariable);
  if (record.size() != sizeof(PASSWORD_VARIABLE)) return std::nullopt;
  return ByteReader(record).Read<PASSWORD_VARIABLE>();
}

InstalledPasswords GetInstalledPasswords() {
  const auto record = ReadPasswordVariable();
  if (!record) return {};
  return {.post = IsSet(PostField(*record)), .setup = IsSet(SetupField(*record))};
}

bool CheckSetupPassword() {
  if (gAccessLevel != AccessLevel::kUnchecked || !GetInstalledPasswords().post) return false;
  DemandPassword(PasswordCheckKind::kPost);
  return true;
}

void CheckBootMenuPassword() {
  if (gAccessLevel != AccessLevel::kUnchecked) return;
  if (GetInstalledPasswords().setup) {
    DemandPassword(PasswordCheckKind::kEntry);
  } else {
    WriteSystemAccess(AccessLevel::kFull);
  }
}

AccessLevel CheckPostPassword(size_t& tries) {
  SignalNamedEvent(kPasswordPromptBeginsEvent);
  Report(PostProgress::kPasswordPrompt);
  // A setup key that was pressed before the prompt came up still counts.
  PollPostKeysNow();
  if (gST->ConIn) gST->ConIn->Reset(gST->ConIn, false);
  const auto beneath = std::make_unique<SCREEN_BUFFER>(*gScreenBuffer);

  const size_t message_width = GetStringColumns(OwnPackage(), StringId::kInvalidPassword);
  const PasswordBox box(StringId::kEnterPassword, std::max(message_width, kPasswordLength));
  const AccessLevel level = ReadUntilGranted(box, tries);

  if (level == AccessLevel::kUnchecked) {
    SignalNamedEvent(kPasswordRefusedEvent);
    Report(PostError::kInvalidPassword);
    box.ShowMessage(StringId::kInvalidPassword, /*wait=*/false);
  } else {
    BlankTextScreen();
    FlushScreenBuffer();
    WriteSystemAccess(level);
    SignalNamedEvent(level == AccessLevel::kFull ? kFullAccessEvent : kRestrictedAccessEvent);
  }
  SignalNamedEvent(kPasswordPromptEndsEvent);
  *gScreenBuffer = *beneath;
  return level;
}

void HaltUntilReset() {
  // The keys are still taken, so that the keyboard driver keeps seeing Ctrl+Alt+Del.
  for (EFI_INPUT_KEY key;; gBS->Stall(100 * kStallMillisecond)) {
    if (gST->ConIn) gST->ConIn->ReadKeyStroke(gST->ConIn, &key);
  }
}
