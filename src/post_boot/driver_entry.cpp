#include "post_boot/driver_entry.h"

#include "platform/protocol.h"
#include "platform/uefi/console.h"
#include "post_boot/screen/boot_graphics_table.h"
#include "post_boot/screen/consoles.h"
#include "post_boot/services/post_service.h"
#include "post_boot/services/post_state_protocol.h"
#include "resources/strings/common.h"
#include "setup_core/actions/question_callback.h"
#include "setup_core/browser/form_browser.h"
#include "setup_core/data/setup_data.h"
#include "setup_core/hii/hii_protocols.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/hii/string_width.h"
#include "setup_core/hooks/hooks.h"
#include "setup_core/parser/form_sets.h"
#include "setup_core/variables/variable_cache.h"
#include "text_ui/browser/browser_state.h"
#include "text_ui/post_state.h"
#include "text_ui/screen/screen_buffer.h"

namespace {

EFI_HANDLE gPostServiceHandle = nullptr;

// Without its strings the driver still boots, so a failure is not reported.
void RegisterOwnStrings(EFI_HANDLE image) {
  const auto* packages =
      HandleProtocol<EFI_HII_PACKAGE_LIST_HEADER>(image, kHiiPackageListProtocolGuid);
  auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
  if (packages && database)
    database->NewPackageList(database, packages, nullptr, &gEngineHiiHandle);
}

EFI_STATUS LoadEngine(EFI_HANDLE image) {
  EFI_STATUS status = LocateHiiProtocols();
  if (!EFI_ERROR(status)) status = AllocateScreenBuffers();
  if (EFI_ERROR(status)) return status;

  status = LoadSetupData(image);
  if (EFI_ERROR(status)) return FreeSetupEngineResources(status);
  ParseSetupDataHeader();
  gEngineProperties->default_title_id = StringId::kSignOn;
  gEngineProperties->default_subtitle_id = StringId::kVersionLine;
  return LoadVariableCache();
}

void InstallProtocols() {
  if (EFI_ERROR(InstallProtocol(gPostServiceHandle, &gPostService))) return;
  UninstallExistingFormBrowser();
  InstallProtocol(gPostServiceHandle, &gFormBrowser2);
  InstallProtocol(gPostServiceHandle, &gLogoInvalidate);
}

// The firmware unloads an image whose entry fails, so nothing may still point into it.
void Withdraw() {
  UninstallPostStateProtocol();
  if (gPostServiceHandle) {
    UninstallProtocol(gPostServiceHandle, &gLogoInvalidate);
    UninstallProtocol(gPostServiceHandle, &gFormBrowser2);
    UninstallProtocol(gPostServiceHandle, &gPostService);
  }
  auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
  if (database && gEngineHiiHandle) database->RemovePackageList(database, gEngineHiiHandle);
}

EFI_STATUS InitializeSetupEngine(EFI_HANDLE image) {
  RegisterOwnStrings(image);
  const EFI_STATUS status = LoadEngine(image);
  if (EFI_ERROR(status)) return status;

  RaiseEngineLoadedHook();
  gPostState = PostState::kStarting;
  InstallProtocols();
  return RegisterConsoleNotifies();
}

}  // namespace

EFI_STATUS EFIAPI DriverEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table) {
  BindFirmwareServices(image, system_table);
  const EFI_STATUS status = InitializeSetupEngine(image);
  if (EFI_ERROR(status)) Withdraw();
  return status;
}

EFI_STATUS FreeSetupEngineResources(EFI_STATUS status) {
  DestroyBrowser();
  SendBrowserActionToAll(EngineAction::kFormClose);
  FreeVariableCache();
  FreeParsedFormSets();
  FreeGlyphWidthCache();

  if (auto* console = gST->ConOut) {
    console->Reset(console, false);
    console->ClearScreen(console);
    console->EnableCursor(console, false);
    InvalidateBootLogo();
    InvalidateShadowScreen();
  }
  return status;
}
