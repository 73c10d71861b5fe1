#include "post_boot/services/post_state_protocol.h"

#include "platform/protocol.h"
#include "platform/protocols/post_state.h"
#include "post_boot/flow/post_state.h"
#include "post_boot/keys/post_keys.h"
#include "post_boot/security/hdd_security.h"

namespace {

EFI_STATUS EFIAPI PollPostKeyState(bool* enter_setup, uint32_t* boot_flow) {
  if (!enter_setup || !boot_flow) return EFI_INVALID_PARAMETER;
  PollPostKeysNow();
  *enter_setup = gEnterSetup;
  *boot_flow = static_cast<uint32_t>(gBootFlow);
  return *enter_setup || *boot_flow != 0 ? EFI_SUCCESS : EFI_NOT_READY;
}

void EFIAPI CloseKeyTimer() { ClosePostKeyTimer(); }
void EFIAPI FreezeDrives() { FreezeHddSecurity(); }

POST_STATE_PROTOCOL gPostStateProtocol = {PollPostKeyState, CloseKeyTimer, FreezeDrives};
EFI_HANDLE gPostStateHandle = nullptr;

}  // namespace

void InstallPostStateProtocol() { InstallProtocol(gPostStateHandle, &gPostStateProtocol); }

void UninstallPostStateProtocol() {
  if (gPostStateHandle) UninstallProtocol(gPostStateHandle, &gPostStateProtocol);
  gPostStateHandle = nullptr;
}
