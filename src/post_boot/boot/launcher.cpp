#include "post_boot/boot/launcher.h"

#include "platform/event.h"
#include "platform/protocol.h"
#include "platform/protocols/boot_handover.h"
#include "platform/protocols/post_events.h"
#include "platform/uefi/console.h"
#include "platform/uefi/image.h"
#include "post_boot/boot/boot_paths.h"
#include "post_boot/controls/driver_health.h"
#include "post_boot/flow/post_state.h"
#include "post_boot/legacy/bbs_table.h"
#include "post_boot/screen/boot_graphics_table.h"
#include "post_boot/screen/logo_screen.h"
#include "post_boot/screen/text_console.h"
#include "post_boot/security/hdd_security.h"
#include "post_boot/services/post_service.h"
#include "post_boot/status_codes.h"
#include "resources/strings/common.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/hooks/hooks.h"
#include "setup_core/services/named_event.h"
#include "text_ui/screen/graphics_screen.h"
#include "text_ui/screen/text_mode.h"

namespace {

constexpr EFI_GUID kShellEnvironmentGuid = "47C7B223-C42A-11D2-8E57-00A0C969723B"_guid;
constexpr EFI_GUID kShellProtocolGuid = "6302D008-7F9B-4F30-87AC-60C9FEF5DA4E"_guid;
constexpr size_t kShellTextMode = 3;

// A shell expects a clean text console, which the logo screen is not.
ScopedEvent gOldShellNotify;
ScopedEvent gShellNotify;

void CloseShellStartNotifies() {
  gOldShellNotify.CloseEventAndClear();
  gShellNotify.CloseEventAndClear();
}

void EFIAPI OnShellStarted(EFI_EVENT, void*) {
  CloseShellStartNotifies();
  InvalidateBootLogo();
  ClearGraphicsScreen();
  if (auto* console = gST->ConOut) {
    console->ClearScreen(console);
    console->EnableCursor(console, true);
    console->SetMode(console, kShellTextMode);
  }
}

void RegisterShellStartNotifies() {
  gOldShellNotify = ScopedEvent::OnProtocol(kShellEnvironmentGuid, OnShellStarted);
  gShellNotify = ScopedEvent::OnProtocol(kShellProtocolGuid, OnShellStarted);
}

void ShowRefusal() {
  SetTextModeForScreenSize();
  BlankTextScreen();
  const uint16_t button = StringId::kOk;
  gPostService.ShowPostMessageBoxEx(GetOwnText(StringId::kSecureBootViolationTitle).c_str(),
                                    GetOwnText(StringId::kSecureBootViolationText).c_str(), nullptr,
                                    0, kPostBoxCustomButtons, &button, 1, nullptr, 0, nullptr,
                                    nullptr);
}

void ShowBootFailureMessage(EFI_STATUS status) {
  if (status != EFI_SECURITY_VIOLATION && status != EFI_ACCESS_DENIED) return;
  // In this state a box puts back the screen that it has covered.
  const ScopedPostState state(PostState::kInSetup);
  SwitchConsoleToText();
  ShowRefusal();
  InvalidateBootLogo();
}

EFI_STATUS TryLoading(const DevicePathNode* path, EFI_HANDLE& image) {
  const EFI_STATUS status = LoadBootImage(path, image);
  ShowBootFailureMessage(status);
  return status;
}

EFI_STATUS LoadWithFallbacks(const DevicePathNode* path, EFI_HANDLE& image) {
  std::optional<DevicePath> full_path;
  if (NodeAs<HARDDRIVE_DEVICE_PATH>(path)) {
    full_path = ExpandHardDriveDevicePath(path);
    if (!full_path) return EFI_NOT_FOUND;
    path = full_path->get();
  }

  EFI_STATUS status = TryLoading(path, image);
  if (EFI_ERROR(status) && !EFI_ERROR(RepairBootDeviceDriverHealth(path))) {
    status = TryLoading(path, image);
  }
  if (!EFI_ERROR(status)) return status;
  const auto loader = FindDefaultLoader(path);
  return loader ? TryLoading(loader->get(), image) : EFI_NOT_FOUND;
}

void PrepareEfiStart() {
  RaiseBeforeEfiBootHook();
  CloseShellStartNotifies();
  RestoreLogoResolution();
  SignalNamedEvent(kBeforeImageStartEvent);
  RegisterShellStartNotifies();
}

void PrepareLegacyStart() {
  RaiseBeforeLegacyBootHook();
  RemoveBootLogoTable();
}

EFI_STATUS StartLoadedImage(EFI_HANDLE image, ByteSpan load_options) {
  if (gST->ConOut) gST->ConOut->EnableCursor(gST->ConOut, false);
  if (auto* loaded = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(image)) {
    loaded->LoadOptions = load_options.empty() ? nullptr : load_options.data();
    loaded->LoadOptionsSize = load_options.size();
  }
  PrepareEfiStart();

  const EFI_STATUS status = gBS->StartImage(image, nullptr, nullptr);

  CloseShellStartNotifies();
  RaiseAfterEfiBootHook();
  SignalNamedEvent(kAfterImageStartEvent);
  ClearGraphicsScreen();
  InvalidateBootLogo();
  if (EFI_ERROR(status)) WipeConsole();
  return status;
}

EFI_STATUS BootEfi(const DevicePathNode* path, ByteSpan load_options, ErrorReporting reporting) {
  const ScopedApplicationTpl lowered;
  EFI_HANDLE image = nullptr;
  EFI_STATUS status = LoadWithFallbacks(path, image);
  const bool loaded = !EFI_ERROR(status);
  if (loaded) status = StartLoadedImage(image, load_options);

  if (EFI_ERROR(status) && reporting == ErrorReporting::kStatusCodes) {
    Report(loaded ? PostError::kBootOptionFailed : PostError::kBootOptionNotLoaded);
  }
  return status;
}

EFI_STATUS BootLegacy(const DevicePathNode* path) {
  auto mode = EfiConsoleControlScreenText;
  if (gConsoleControl) gConsoleControl->GetMode(gConsoleControl, &mode, nullptr, nullptr);
  if (mode != EfiConsoleControlScreenText) {
    SwitchConsoleToText();
    InvalidateBootLogo();
  }
  PrepareLegacyStart();

  const EFI_STATUS status = LegacyBoot(path);

  if (status == EFI_SECURITY_VIOLATION) ShowRefusal();
  RaiseAfterLegacyBootHook();
  SignalNamedEvent(kAfterImageStartEvent);
  return status;
}

EFI_STATUS HandOver(bool legacy) {
  if (legacy) {
    PrepareLegacyStart();
  } else {
    PrepareEfiStart();
  }
  auto* platform = LocateProtocol<BOOT_HANDOVER_PROTOCOL>();
  const EFI_STATUS status = platform ? platform->Launch() : EFI_UNSUPPORTED;
  SignalNamedEvent(kAfterImageStartEvent);
  return status;
}

}  // namespace

EFI_STATUS LaunchBootOption(const DevicePathNode* path, ByteSpan load_options,
                            ErrorReporting reporting) {
  const bool hand_over = gBootFlow == BootFlow::kHandOver;
  if (hand_over) gPostState = PostState::kBooting;
  const ScopedPostState state(PostState::kBooting);

  const EFI_STATUS status = SignalEventGroup(kReadyToBootEventGuid);
  if (EFI_ERROR(status)) return status;
  Report(PostProgress::kReadyToBoot);
  FreezeHddSecurity();

  const bool legacy = IsNode(path, BBS_DEVICE_PATH, BBS_BBS_DP);
  if (hand_over) return HandOver(legacy);
  SetLargestTextGrid();
  return legacy ? BootLegacy(path) : BootEfi(path, load_options, reporting);
}
