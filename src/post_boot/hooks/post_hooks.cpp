#include "post_boot/hooks/post_hooks.h"

#include "platform/event.h"
#include "platform/hardware.h"
#include "platform/protocol.h"
#include "platform/protocols/password_request.h"
#include "platform/protocols/platform_post_key.h"
#include "platform/protocols/post_events.h"
#include "platform/protocols/reset_request.h"
#include "platform/uefi/console.h"
#include "platform/variable.h"
#include "post_boot/security/password_check.h"

namespace {

constexpr EFI_GUID kCheckUserPasswordGuid = "EF08280A-BC68-491B-AB3B-592562DAE583"_guid;

const PASSWORD_REQUEST_PROTOCOL* gPasswordRequest = nullptr;
ScopedEvent gConsoleInputNotify;

bool IsPasswordWaived() {
  return gPasswordRequest && gPasswordRequest->waive_password != 0 &&
         gPasswordRequest->force_password != 1 &&
         ReadNvramAs<uint8_t>(u"CheckUserPSW", kCheckUserPasswordGuid).value_or(0) == 0;
}

void EFIAPI SignalConsoleReadyGroup(EFI_EVENT, void*) {
  if (!gST->ConIn) return;
  gConsoleInputNotify.CloseEventAndClear();
  SignalEventGroup(kConsoleReadyEventGroup);
}

}  // namespace

void LocatePasswordRequest() { gPasswordRequest = LocateProtocol<PASSWORD_REQUEST_PROTOCOL>(); }

bool CheckUserPasswordHook() { return !IsPasswordWaived() && CheckSetupPassword(); }

void CallPostKeyProtocol(EFI_EVENT, void*) {
  if (auto* keys = LocateProtocol<PLATFORM_POST_KEY_PROTOCOL>()) keys->Poll(keys, 0);
}

void SignalConsoleReadyHook() {
  if (gST->ConIn) {
    SignalEventGroup(kConsoleReadyEventGroup);
  } else if (!gConsoleInputNotify) {
    gConsoleInputNotify =
        ScopedEvent::OnProtocol(EFI_SIMPLE_TEXT_INPUT_PROTOCOL::kGuid, SignalConsoleReadyGroup);
  }
}

void ResetSystemOnRequestHook() {
  auto* request = LocateProtocol<RESET_REQUEST_PROTOCOL>();
  if (!request || !request->pending) return;
  request->pending = 0;
  const auto type = request->reset_type <= EfiResetPlatformSpecific
                        ? static_cast<EFI_RESET_TYPE>(request->reset_type)
                        : EfiResetCold;
  gRT->ResetSystem(type, EFI_SUCCESS, 0, nullptr);
  HaltMachine();
}
