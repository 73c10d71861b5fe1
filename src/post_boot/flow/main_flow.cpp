#include "post_boot/flow/main_flow.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/event.h"
#include "platform/hardware.h"
#include "platform/protocols/post_events.h"
#include "platform/variable.h"
#include "post_boot/boot/boot_option.h"
#include "post_boot/driver_entry.h"
#include "post_boot/flow/boot_flows.h"
#include "post_boot/flow/post_state.h"
#include "post_boot/flow/startup_check.h"
#include "post_boot/host.h"
#include "post_boot/keys/post_keys.h"
#include "post_boot/legacy/bbs_table.h"
#include "post_boot/legacy/legacy_groups.h"
#include "post_boot/options/option_tables.h"
#include "post_boot/options/platform_languages.h"
#include "post_boot/screen/boot_graphics_table.h"
#include "post_boot/screen/consoles.h"
#include "post_boot/security/password_check.h"
#include "resources/strings/common.h"
#include "setup_core/actions/prepare_setup.h"
#include "setup_core/hii/banner_strings.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/hooks/hooks.h"
#include "setup_core/services/named_event.h"
#include "setup_core/variables/variable_cache.h"
#include "support/byte_reader.h"
#include "text_ui/screen/screen_buffer.h"

namespace {

constexpr uint64_t kTimerTenth = kTimerSecond / 10;
constexpr uint16_t kDefaultTimeoutSeconds = 10;
constexpr uint16_t kWaitForEver = 0xFFFF;  // As seconds and as tenths.
constexpr uint16_t kLongestWaitTenths = 0xFFFE;
constexpr uint16_t kLongestTimeoutSeconds = kLongestWaitTenths / 10;

constexpr uint16_t kKeyboardStatusPort = 0x64;
constexpr uint8_t kKeyboardHasData = 0x01;
constexpr uint16_t kPostCodePort = 0x80;

size_t gPostEntryCount = 0;

// The platform's fast-boot driver has called the flow, and takes over again when that returns.
bool IsHandOver() { return gBootFlow == BootFlow::kHandOver; }

void ResetBootFlow() {
  gBootFlow = BootFlow::kNormal;
  WriteBootFlowVariable(BootFlow::kNormal);
}

// A fast boot is over before the keyboard driver has seen a key, so one that is waiting in the
// controller gets a second to come through.
void GiveWaitingKeyTime() {
  if (gEnterSetup || ReadBootFlowVariable() != BootFlow::kHandOver) return;
  const uint8_t keyboard_status = ReadPort8(kKeyboardStatusPort);
  if ((keyboard_status & kKeyboardHasData) == 0) return;

  const auto poll = ScopedEvent::CreateTimerEvent(TimerPeriodic, kTimerTenth, OnPostKeyTimer);
  WritePort8(kPostCodePort, keyboard_status);
  gBS->Stall(kStallSecond);
  PollPostKeysNow();
}

void BeginFlow() {
  if (ReadNvramAs<uint8_t>(kEnterUpdaterName, kEnterUpdaterGuid) == 1) {
    gBootFlow = BootFlow::kFirmwareUpdate;
  }
  RaisePostFlowStartHook();

  EnsurePostScreen();
  if (!gVariableCache.loaded()) LoadVariableCache();
  ClosePostKeyTimer();
  GiveWaitingKeyTime();
  DropToApplicationTpl();

  LoadBootOptions();
  LoadPlatformLanguages();
  FillBuildYearStrings();
  gPostState = PostState::kPostFlow;
}

uint16_t ReadTimeoutInTenths() {
  const Bytes stored = ReadSetupVariable(kTimeoutVariable);
  ByteReader in(stored);
  uint16_t seconds = in.Le16();
  if (!in.ok()) {
    seconds = kDefaultTimeoutSeconds;
    WriteSetupVariable(kTimeoutVariable, BytesOf(seconds));
  }
  if (seconds == kWaitForEver) return kWaitForEver;
  return seconds >= kLongestTimeoutSeconds ? kLongestWaitTenths : seconds * 10;
}

// Weighs what the keys have asked for against the flow that the platform has set. Returns false
// when the user has asked for something that a hand-over cannot do.
bool ReconcileRequests() {
  if (!gEnterSetup && gBootFlow == BootFlow::kNormal) return true;

  const BootFlow stored = ReadBootFlowVariable();
  if (stored == BootFlow::kHandOver && (gEnterSetup || !IsHandOver())) return false;
  if (stored == BootFlow::kNormal) {
    WriteBootFlowVariable(gBootFlow);
  } else {
    gBootFlow = BootFlow::kNormal;
  }
  return true;
}

void WaitForRequest(uint16_t tenths) {
  ScopedEvent timer;
  if (tenths != 0 && tenths != kWaitForEver) {
    timer = ScopedEvent::CreateTimerEvent(TimerRelative, tenths * kTimerTenth);
  }
  const auto time_is_up = [&] { return tenths != kWaitForEver && (!timer || timer.IsSignalled()); };

  SignalNamedEvent(kTimeoutBeginsEvent);
  while (!gEnterSetup && gBootFlow == BootFlow::kNormal && !time_is_up()) {
    PollPostKeysNow();
    RaisePostWaitTickHook();
    CpuPause();
  }
  SignalNamedEvent(kTimeoutEndsEvent);
}

// Everything up to the decision for or against setup. Returns false when a hand-over is refused.
bool RunPostPhase() {
  BeginFlow();
  uint16_t tenths = ReadTimeoutInTenths();
  PollPostKeysNow();
  if (!ReconcileRequests()) return false;
  RunStartupCheck();

  const EFI_STATUS status = ProcessBootFlow();
  gStayInSetup = status == EFI_UNSUPPORTED;
  if (gStayInSetup && tenths != 0) tenths = kWaitForEver;
  if (status == EFI_NOT_STARTED) tenths = 0;
  if (!IsHandOver()) {
    gBootFlow = BootFlow::kNormal;
  } else if (gAccessLevel == AccessLevel::kUnchecked && GetInstalledPasswords().post) {
    return false;
  }

  WaitForRequest(tenths);
  if (!gStayInSetup && gBootFlow != BootFlow::kNormal) {
    WriteBootFlowVariable(gBootFlow);
    ProcessBootFlow();
  }
  return true;
}

// EFI_UNSUPPORTED when setup is not entered.
EFI_STATUS EnterSetupIf(bool requested) {
  gEnterSetup = requested && gAccessLevel != AccessLevel::kRestricted;
  if (!gEnterSetup) return EFI_UNSUPPORTED;

  const bool messages_were_enabled = std::exchange(gPostMessagesEnabled, false);
  const bool was_running = std::exchange(gSetupRunning, true);
  if (gPostState != PostState::kBootMenu) gPostState = PostState::kSetupEntered;
  if (gST->ConIn) gST->ConIn->Reset(gST->ConIn, false);
  InvalidateBootLogo();

  const EFI_STATUS status = LaunchGraphicalSetup();
  SignalNamedEvent(kSetupReturnedEvent);
  gSetupRunning = was_running;
  gPostMessagesEnabled = messages_were_enabled;
  return status;
}

void RunSetupStep(bool requested) {
  EnterSetupIf(requested);
  while (gStayInSetup) {
    // This user may neither enter setup nor boot.
    if (gAccessLevel == AccessLevel::kRestricted) HaltUntilReset();
    EnterSetupIf(true);
  }
}

// How a round of boot attempts has ended.
enum class RoundEnd { kSetupRequested, kNothingLeft, kHandedBack };

// The boot attempts of one call of the flow.
class BootSequence {
 public:
  RoundEnd RunRound() {
    CreateMissingPasswordRecord();
    gPostState = PostState::kBooting;
    RaiseProceedToBootHook();

    if (const auto next = ReadBootNext()) {
      // It is left for the ordinary start-up that follows a refused hand-over.
      if (IsHandOver()) return RoundEnd::kHandedBack;
      DeleteBootNext();
      BootLoadOption(*next);
    }
    const std::vector<uint16_t> order = ReadActiveBootOrder();
    return order.empty() ? WaitForSomethingToBoot() : FollowOrder(order);
  }

  EFI_STATUS status() const { return status_; }

 private:
  static void CreateMissingPasswordRecord() {
    if (GetVariableData(kPasswordVariable).size() >= sizeof(PASSWORD_VARIABLE)) return;
    FreeSetupEngineResources(PrepareSetupData());
  }

  static bool IsActive(uint16_t number) {
    const BOOT_OPTION* option = FindBootOption(number);
    return option && option->is_active();
  }

  // The order is normalised, so nothing active follows the first inactive entry.
  static std::vector<uint16_t> ReadActiveBootOrder() {
    std::vector<uint16_t> order = ReadOrder(kBootOptionKind);
    order.erase(std::ranges::find_if_not(order, IsActive), order.end());
    return order;
  }

  static bool IsWorthTrying(uint16_t number) {
    if (!IsActive(number)) return false;
    const BOOT_OPTION& option = *FindBootOption(number);
    return !option.is_legacy() || HasEnabledLegacyDevice(option);
  }

  // Without a keyboard to wait for, the next look comes a second later: a drive may arrive.
  static void AwaitKeyOrLookAgain() {
    size_t signalled = 0;
    if (gST->ConIn && !EFI_ERROR(gBS->WaitForEvent(1, &gST->ConIn->WaitForKey, &signalled))) {
      return;
    }
    const ScopedEvent timer = ScopedEvent::CreateTimerEvent(TimerRelative, kTimerSecond);
    EFI_EVENT event = timer.get();
    if (!timer || EFI_ERROR(gBS->WaitForEvent(1, &event, &signalled))) gBS->Stall(kStallSecond);
  }

  static RoundEnd WaitForSomethingToBoot() {
    EFI_STATUS fallback = RunBootFlowFallback();
    while (fallback == EFI_NOT_STARTED) {
      if (auto* console = gST->ConOut) {
        console->OutputString(console, GetOwnText(StringId::kNoBootOption).c_str());
        // The line is not in the screen buffer: a dialog that closes must not trust the shadow.
        InvalidateShadowScreen();
      }
      AwaitKeyOrLookAgain();
      PollPostKeysNow();
      if (gEnterSetup) return RoundEnd::kSetupRequested;
      fallback = RunBootFlowFallback();
      gBootFlow = BootFlow::kNormal;
    }
    return RoundEnd::kNothingLeft;
  }

  RoundEnd FollowOrder(std::span<const uint16_t> order) {
    for (;;) {
      bool tried_last = false;
      for (size_t i = 0; i < order.size(); ++i) {
        tried_last = IsWorthTrying(order[i]);
        if (!tried_last) continue;
        status_ = BootLoadOption(order[i], order.subspan(i));
        if (std::exchange(attempted_, true)) continue;
        SignalNamedEvent(kFirstBootFailedEvent);
        if (IsHandOver()) return RoundEnd::kHandedBack;
      }
      if (!tried_last || RunBootFlowFallback() != EFI_NOT_STARTED) return RoundEnd::kNothingLeft;
      PollPostKeysNow();
      if (gEnterSetup) return RoundEnd::kSetupRequested;
    }
  }

  bool attempted_ = false;
  EFI_STATUS status_ = EFI_NOT_STARTED;
};

// Returns only to a fast-boot driver.
EFI_STATUS BootOrEnterSetup() {
  BootSequence sequence;
  RunSetupStep(gEnterSetup);
  for (;;) {
    const RoundEnd end = sequence.RunRound();
    if (end == RoundEnd::kHandedBack) return sequence.status();
    if (end == RoundEnd::kNothingLeft && gAccessLevel == AccessLevel::kRestricted) {
      // Setup is closed to this user: the Legacy BIOS gets a try of its own before the next round.
      LegacyBoot(nullptr);
      gBS->Stall(kStallSecond);
    }
    RunSetupStep(true);
  }
}

}  // namespace

EFI_STATUS EFIAPI RunPostMainFlow() {
  EFI_STATUS status = EFI_UNSUPPORTED;
  if (++gPostEntryCount > 1) {
    status = EnterSetupIf(true);
  } else {
    if (RunPostPhase()) status = BootOrEnterSetup();
    ResetBootFlow();
  }
  --gPostEntryCount;
  return status;
}
