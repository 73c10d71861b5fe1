// The drives during POST: the password prompts, and the freeze before a boot.

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/event.h"
#include "platform/protocol.h"
#include "platform/protocols/post_events.h"
#include "platform/variable.h"
#include "post_boot/keys/post_keys.h"
#include "post_boot/screen/text_console.h"
#include "post_boot/security/hdd_drives.h"
#include "post_boot/security/hdd_security.h"
#include "post_boot/security/password_box.h"
#include "post_boot/status_codes.h"
#include "resources/strings/common.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/hii/string_width.h"
#include "setup_core/services/named_event.h"
#include "text_ui/screen/graphics_screen.h"
#include "text_ui/screen/screen_buffer.h"

namespace {

constexpr size_t kAttempts = 3;

ScopedEvent gDrivesReadyNotify;
void* gDrivesReadyRegistration = nullptr;
bool gHddSecurityFrozen = false;
// Set by each registration: the pass after it takes every announcer, as its notification need not.
bool gFirstHddPass = false;

size_t OwnStringColumns(uint16_t id) { return GetStringColumns(OwnPackage(), id); }

bool HasRunOutOfAttempts(const HDD_SECURITY_ENTRY& entry) {
  uint16_t status = 0;
  return !EFI_ERROR(entry.drive->GetSecurityStatus(entry.drive, &status)) &&
         (status & kHddSecurityCountExpired) != 0;
}

void AskForUserPassword(HDD_SECURITY_ENTRY& entry) {
  const PasswordBox box(entry.name_id,
                        std::max({kHddPasswordLength, OwnStringColumns(StringId::kHddLocked),
                                  OwnStringColumns(StringId::kHddEscForMasterPassword)}));
  TypedText text(kHddPasswordLength);
  for (size_t attempt = 1; attempt <= kAttempts; ++attempt) {
    if (HasRunOutOfAttempts(entry)) {
      return PasswordBox(entry.name_id, OwnStringColumns(StringId::kHddPowerCycle))
          .ShowMessage(StringId::kHddPowerCycle, /*wait=*/true);
    }
    box.ShowPrompt(StringId::kHddEnterUserPassword);
    if (EFI_ERROR(box.ReadPasswordEntry(text))) break;
    if (!EFI_ERROR(SubmitHddPassword(text.view(), entry, HddPasswordKind::kUser))) return;
    if (attempt < kAttempts) box.ShowMessage(StringId::kInvalidPassword, /*wait=*/true);
  }
  box.ShowMessage(StringId::kHddLocked, /*wait=*/true);
  Report(PostError::kInvalidHddPassword);
}

void PromptHddPassword(HDD_SECURITY_ENTRY& entry) {
  PollPostKeysNow();
  if (gST->ConIn) gST->ConIn->Reset(gST->ConIn, false);
  const auto beneath = std::make_unique<SCREEN_BUFFER>(*gScreenBuffer);

  SignalNamedEvent(kHddPromptBeginsEvent);
  AskForUserPassword(entry);
  SignalNamedEvent(kHddPromptEndsEvent);

  *gScreenBuffer = *beneath;
  WipeConsole();
}

bool AwaitsPrompt(const HDD_SECURITY_ENTRY& entry) { return entry.locked && !entry.prompted; }

void UnlockHddsAtPost(std::span<HDD_SECURITY_ENTRY> drives) {
  if (gHddSecurityFrozen || std::ranges::none_of(drives, AwaitsPrompt)) return;
  SavedGraphicsScreen logo = SaveGraphicsScreen();
  for (HDD_SECURITY_ENTRY& entry : drives) {
    if (!AwaitsPrompt(entry)) continue;
    entry.prompted = true;
    PromptHddPassword(entry);
  }
  RestoreGraphicsScreen(std::move(logo));
}

void AnnouncePassDone() {
  const auto handles = LocateHandles(kHddSecurityPassDoneGuid);
  if (handles.empty()) {
    EFI_HANDLE handle = nullptr;
    InstallProtocol<void>(handle, nullptr, kHddSecurityPassDoneGuid);
  } else {
    gBS->ReinstallProtocolInterface(handles[0], &kHddSecurityPassDoneGuid, nullptr, nullptr);
  }
}

// A notification need not report what was installed before it was registered, so the first pass
// takes every announcer there is.
std::vector<EFI_HANDLE> TakeAnnouncers() {
  std::vector<EFI_HANDLE> announcers;
  if (std::exchange(gFirstHddPass, false)) announcers = LocateHandles(kHddSecurityReadyGuid);
  while (EFI_HANDLE announcer = NextNotifiedHandle(gDrivesReadyRegistration)) {
    if (std::ranges::count(announcers, announcer) == 0) announcers.push_back(announcer);
  }
  return announcers;
}

void EFIAPI OnHddSecurityInstalled(EFI_EVENT, void*) {
  const std::vector<EFI_HANDLE> announcers = TakeAnnouncers();
  const std::span<HDD_SECURITY_ENTRY> drives = EnumerateHddSecurityDevices();
  UnlockHddsAtPost(drives);

  HDD_SECURITY_STATE state{};
  state.drive_count = drives.size();
  WriteNvram(kHddSecurityStateName, kHddSecurityStateGuid, kVolatileBootVariable, BytesOf(state));

  // The partitions of a drive can only be read once it is unlocked.
  for (const HDD_SECURITY_ENTRY& entry : drives) {
    gBS->ConnectController(entry.handle, nullptr, nullptr, true);
  }
  for (EFI_HANDLE announcer : announcers) {
    InstallProtocol<void>(announcer, nullptr, kHddSecurityHandledGuid);
  }
  AnnouncePassDone();
}

}  // namespace

bool RegisterHddSecurityNotify() {
  gFirstHddPass = true;
  gDrivesReadyNotify = ScopedEvent::OnProtocol(kHddSecurityReadyGuid, OnHddSecurityInstalled,
                                               nullptr, &gDrivesReadyRegistration);
  if (gDrivesReadyNotify) gBS->SignalEvent(gDrivesReadyNotify.get());
  return false;
}

void FreezeHddSecurity() {
  ForgetHddPasswords();
  if (gHddSecurityFrozen) return;
  for (const EFI_HANDLE handle : LocateHandles<HDD_SECURITY_PROTOCOL>()) {
    auto* drive = HandleProtocol<HDD_SECURITY_PROTOCOL>(handle);
    if (!EFI_ERROR(drive->FreezeLock(drive))) gHddSecurityFrozen = true;
  }
}
