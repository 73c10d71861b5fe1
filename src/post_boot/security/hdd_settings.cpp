// The drives in setup: their state on the pages, and changing their passwords.

#include <optional>

#include "platform/variable.h"
#include "post_boot/security/hdd_drives.h"
#include "post_boot/security/hdd_security.h"
#include "post_boot/services/post_service.h"
#include "resources/strings/common.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "setup_core/variables/variable_cache.h"
#include "support/byte_reader.h"
#include "text_ui/browser/browser_state.h"

namespace {

size_t gHddCurrentDrive = 0;

std::optional<HDD_SECURITY_STATE> ReadCachedState() {
  const Bytes cached = GetVariableData(kHddSecurityVariable);
  if (cached.size() < sizeof(HDD_SECURITY_STATE)) return std::nullopt;
  return ByteReader(cached).Read<HDD_SECURITY_STATE>();
}

HddPasswordKind PasswordKindOf(const CONTROL_RECORD& control) {
  const bool is_user = GetIfrVarOffset(control) == offsetof(HDD_SECURITY_STATE, user_password);
  return is_user ? HddPasswordKind::kUser : HddPasswordKind::kMaster;
}

}  // namespace

bool SetHddPassword(size_t drive_index, std::u16string_view text, HddPasswordKind kind) {
  HDD_SECURITY_ENTRY* entry = GetHddSecurityEntry(drive_index);
  if (!entry) {
    AskThroughPostService(GetOwnText(StringId::kError),
                          GetOwnText(StringId::kHddPasswordUnsupported), kPostBoxOk);
    return false;
  }
  HDD_SECURITY_PROTOCOL* drive = entry->drive;
  uint16_t status = 0;
  if (EFI_ERROR(drive->GetSecurityStatus(drive, &status)) || (status & kHddSecurityLocked)) {
    return false;
  }
  return !EFI_ERROR(text.empty() ? drive->DisablePassword(drive, kind, entry->password)
                                 : drive->SetPassword(drive, kind, DrivePassword(text).data(), 0));
}

void RefreshIdeSecDev(HDD_SECURITY_STATE& state, size_t drive_index) {
  const HDD_SECURITY_ENTRY* entry = GetHddSecurityEntry(drive_index);
  gHddCurrentDrive = drive_index;
  if (!entry) return;

  if (uint16_t status = 0; !EFI_ERROR(entry->drive->GetSecurityStatus(entry->drive, &status))) {
    state.supported = (status & kHddSecuritySupported) != 0;
    state.enabled = (status & kHddSecurityEnabled) != 0;
    state.locked = (status & kHddSecurityLocked) != 0;
    state.frozen = (status & kHddSecurityFrozen) != 0;
  }
  if (uint32_t flags = 0; !EFI_ERROR(entry->drive->GetPasswordFlags(entry->drive, &flags))) {
    state.user_password_set = (flags & kHddUserPasswordSet) != 0;
    state.master_password_set = (flags & kHddMasterPasswordSet) != 0;
    state.passwords_allowed = state.locked || entry->unlocked_by_master || !state.user_password_set;
  }
}

uint16_t LoadIdeSecDev(size_t drive_index) {
  const HDD_SECURITY_ENTRY* entry = GetHddSecurityEntry(drive_index);
  if (!entry) return 0;
  if (auto state = ReadNvramAs<HDD_SECURITY_STATE>(kHddSecurityStateName, kHddSecurityStateGuid)) {
    RefreshIdeSecDev(*state, drive_index);
    WriteNvram(kHddSecurityStateName, kHddSecurityStateGuid, kVolatileBootVariable,
               BytesOf(*state));
  }
  return entry->name_id;
}

void SelectHddSecurityDrive(size_t drive_index) {
  auto state = ReadCachedState();
  if (!state || !GetHddSecurityEntry(drive_index)) return;
  RefreshIdeSecDev(*state, drive_index);
  SetVariableValue(kHddSecurityVariable, 0, sizeof(*state), &*state);
  RequestBrowserRedraw();
}

void RefreshHddSecurityVariable() { SelectHddSecurityDrive(gHddCurrentDrive); }

EFI_STATUS CheckHddPasswordControl(const CONTROL_RECORD& control, std::u16string_view text,
                                   bool verify) {
  const auto state = ReadCachedState();
  if (!state) return EFI_NOT_FOUND;
  const HddPasswordKind kind = PasswordKindOf(control);
  if (!state->enabled || (kind == HddPasswordKind::kMaster && !state->master_password_set)) {
    return EFI_UNSUPPORTED;
  }
  if (!verify) return EFI_SUCCESS;
  HDD_SECURITY_ENTRY* entry = GetHddSecurityEntry(gHddCurrentDrive);
  return entry && !EFI_ERROR(SubmitHddPassword(text, *entry, kind)) ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

EFI_STATUS SetHddPasswordFromControl(const CONTROL_RECORD& control, std::u16string_view text) {
  if (control.variable_index != kHddSecurityVariable) return EFI_UNSUPPORTED;
  return SetHddPassword(gHddCurrentDrive, text, PasswordKindOf(control)) ? EFI_SUCCESS
                                                                         : EFI_DEVICE_ERROR;
}
