#include "post_boot/services/external_ui.h"

#include <vector>

#include "platform/protocol.h"
#include "post_boot/flow/post_state.h"
#include "post_boot/screen/boot_graphics_table.h"
#include "setup_core/boot/load_options.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/hii/languages.h"
#include "text_ui/screen/graphics_screen.h"

EXTERNAL_SETUP_UI_PROTOCOL* gExternalSetupUi = nullptr;

namespace {

// gLanguageList in a form that another image can read.
std::vector<EXTERNAL_UI_LANGUAGE> gSharedLanguages;
size_t gSharedLanguageCount = 0;

EFI_STATUS Share(ExternalUiData code, void* first, void* second) {
  return gExternalSetupUi->SetData(code, true, first, second);
}

void ShareLanguages() {
  gSharedLanguages.clear();
  for (const PLATFORM_LANGUAGE& language : gLanguageList) {
    gSharedLanguages.push_back({language.code.c_str(), language.name.c_str(), language.name_id});
  }
  gSharedLanguageCount = gSharedLanguages.size();
  Share(ExternalUiData::kLanguageList, gSharedLanguages.data(), &gSharedLanguageCount);
}

}  // namespace

EFI_STATUS ConnectExternalSetupUi() {
  if (!gExternalSetupUi) gExternalSetupUi = LocateProtocol<EXTERNAL_SETUP_UI_PROTOCOL>();
  if (!gExternalSetupUi) return EFI_NOT_FOUND;

  Share(ExternalUiData::kHiiHandle, &gEngineHiiHandle, nullptr);
  ShareLanguages();
  Share(ExternalUiData::kGraphicsOutput, &gGraphicsOutput, nullptr);
  if (!gEngineFlags.external_ui_owns_state) Share(ExternalUiData::kPostState, nullptr, &gPostState);
  Share(ExternalUiData::kQuietBoot, nullptr, &gQuietBoot);
  Share(ExternalUiData::kEngineFlags, nullptr, &gEngineFlags);
  Share(ExternalUiData::kBootDisabledMarker, nullptr, &gBootOrderDisabledMarker);
  Share(ExternalUiData::kDriverDisabledMarker, nullptr, &gDriverOrderDisabledMarker);
  Share(ExternalUiData::kBgrtTable, nullptr, &gBgrtTable);
  const EFI_STATUS status = Share(ExternalUiData::kBgrtTableKey, nullptr, &gBgrtTableKey);

  gExternalSetupUi->Initialize(gImageHandle, gST);
  return status;
}
