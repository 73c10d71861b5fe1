#include "post_boot/flow/boot_flows.h"

#include <algorithm>

#include "platform/event.h"
#include "platform/protocols/post_events.h"
#include "platform/uefi/image.h"
#include "platform/uefi/media.h"
#include "platform/variable.h"
#include "platform/variables/setup.h"
#include "post_boot/boot/boot_option.h"
#include "post_boot/flow/post_state.h"
#include "post_boot/keys/post_keys.h"
#include "post_boot/screen/logo_screen.h"
#include "post_boot/screen/text_console.h"
#include "post_boot/security/password_check.h"
#include "post_boot/services/message_boxes.h"
#include "setup_core/data/tables.h"
#include "setup_core/services/named_event.h"
#include "text_ui/engine_messages.h"

uint32_t gBootFlowStartPage = 0;
BootFlowCallback gClaimedHotKeyCallback = nullptr;

namespace {

constexpr char16_t kOsIndicationsName[] = u"OsIndications";

EFI_STATUS EnterBootMenuFlow(const BOOT_FLOW_RECORD&) {
  const InstalledPasswords installed = GetInstalledPasswords();
  if (installed.post && (!installed.setup || gAccessLevel == AccessLevel::kRestricted)) {
    return EFI_SUCCESS;
  }
  const auto setup = ReadNvramAs<SETUP_VARIABLE>(kSetupVariableName, kSetupVariableGuid);
  if (!setup) return EFI_NOT_FOUND;
  if (setup->boot_menu_disabled == 1) return EFI_SUCCESS;

  gPostState = PostState::kBootMenu;
  gEnterSetup = true;
  return EFI_SUCCESS;
}

EFI_STATUS BootHotKeyOption(const BOOT_FLOW_RECORD&) {
  return gHotKeyBootTarget ? BootLoadOption(*gHotKeyBootTarget) : EFI_NOT_FOUND;
}

EFI_STATUS RunClaimedHotKey(const BOOT_FLOW_RECORD& row) {
  return gClaimedHotKeyCallback ? gClaimedHotKeyCallback(row) : EFI_SUCCESS;
}

EFI_STATUS ShowProvidedImage(const BOOT_FLOW_RECORD&) { return DrawProvidedBitmap(); }

EFI_STATUS SetBootFlowSeven(const BOOT_FLOW_RECORD&) {
  gBootFlow = BootFlow::kHandOver;
  return EFI_SUCCESS;
}

using StartPage = decltype(BOOT_FLOW_RECORD::page);
constexpr StartPage kMainPage = {.form_set_class = 1, .subclass = 0, .form_id = 0x2714};
constexpr StartPage kErrorPage = {.form_set_class = 0xF00C, .subclass = 0, .form_id = 1};
constexpr StartPage kRecoveryPage = {.form_set_class = 0x40, .subclass = 0, .form_id = 1};
constexpr StartPage kSecurityPage = {.form_set_class = 0x79, .subclass = 0, .form_id = 1};

// clang-format off
constexpr BOOT_FLOW_RECORD kBootFlowTable[] = {
    {.flow = BootFlow::kNormal},
    {.flow = BootFlow::kFirmwareUpdate, .page = kMainPage, .select_page = true},
    {.flow = BootFlow::kPlatformSetup, .page = kMainPage, .select_page = true},
    {.flow = BootFlow::kError, .page = kErrorPage, .select_page = true, .allow_boot = false,
     .try_default_paths = true},
    {.flow = BootFlow::kRecovery, .page = kRecoveryPage, .select_page = true,
     .try_default_paths = true},
    {.flow = BootFlow::kSecurityPage, .page = kSecurityPage, .select_page = true,
     .try_default_paths = true},
    {.flow = BootFlow::kFirmwareUi, .page = kMainPage, .select_page = true,
     .try_default_paths = true},
    {.flow = BootFlow::kProvidedImage, .callback = ShowProvidedImage},
    {.flow = BootFlow::kHotKeyBoot, .callback = BootHotKeyOption},
    {.flow = BootFlow::kBootMenu, .callback = EnterBootMenuFlow},
    {.flow = BootFlow::kClaimedHotKey, .callback = RunClaimedHotKey},
    {.flow = BootFlow::kResume, .fallback_not_started = true, .skip_setup = true},
    {.flow = BootFlow::kHandOver, .try_default_paths = true, .skip_setup = true,
     .callback = SetBootFlowSeven},
};
// clang-format on

const BOOT_FLOW_RECORD* FindCurrentRow() {
  BootFlow flow =
      ReadNvramAs<BootFlow>(kTpmBootFlowName, kTpmBootFlowGuid).value_or(BootFlow::kNormal);
  if (flow == BootFlow::kNormal) flow = ReadBootFlowVariable();
  const auto row = std::ranges::find(kBootFlowTable, flow, &BOOT_FLOW_RECORD::flow);
  return row == std::end(kBootFlowTable) ? nullptr : row;
}

bool NamesPage(const BOOT_FLOW_RECORD& row) { return row.page.form_set_class != 0; }

void SelectBootFlowStartPage(const BOOT_FLOW_RECORD& row) {
  const auto pages = Pages();
  for (uint32_t index = 0; index < pages.size(); ++index) {
    const FORM_SET_ID* form_set = FormSets().find(pages[index].form_set_index);
    if (form_set && form_set->form_set_class == row.page.form_set_class &&
        form_set->subclass == row.page.subclass && pages[index].form_id == row.page.form_id) {
      gBootFlowStartPage = index;
      gEnterSetup = true;
      return;
    }
  }
}

void ShowBootFlowMessage(const BOOT_FLOW_RECORD& row) {
  if (!gST->ConOut) return;
  SwitchConsoleToText();
  gST->ConOut->Reset(gST->ConOut, false);
  SetTextGrid(QueryConsoleGrid());
  BlankTextScreen();
  ShowPassiveBox({.text_id = row.message_id}, row.message_seconds);
}

}  // namespace

BootFlow ReadBootFlowVariable() {
  return ReadNvramAs<BootFlow>(kBootFlowName, kBootFlowGuid).value_or(BootFlow::kNormal);
}

EFI_STATUS WriteBootFlowVariable(BootFlow flow) {
  return WriteNvram(kBootFlowName, kBootFlowGuid, kVolatileBootVariable, BytesOf(flow));
}

EFI_STATUS ProcessBootFlow() {
  const BOOT_FLOW_RECORD* row = FindCurrentRow();
  return row ? ProcessBootFlowRow(*row) : EFI_SUCCESS;
}

EFI_STATUS ProcessBootFlowRow(const BOOT_FLOW_RECORD& row) {
  const EFI_STATUS status = row.callback ? row.callback(row) : EFI_SUCCESS;
  if (row.message_id != 0) ShowBootFlowMessage(row);
  if (row.select_page && NamesPage(row)) SelectBootFlowStartPage(row);
  if (row.skip_setup) {
    gEnterSetup = false;
    return EFI_NOT_STARTED;
  }
  return row.allow_boot ? status : EFI_UNSUPPORTED;
}

EFI_STATUS RunBootFlowFallback() {
  const BOOT_FLOW_RECORD* row = FindCurrentRow();
  if (!row) return EFI_SUCCESS;
  if (NamesPage(*row)) {
    SelectBootFlowStartPage(*row);
    return EFI_NOT_STARTED;
  }
  if (row->try_default_paths) {
    BootFileFromAnyFileSystem(kRemovableMediaFileName);
    SignalNamedEvent(kBeforeShellFallbackEvent);
    BootFromFirmwareFile(kShellFile);
  }
  return row->fallback_not_started ? EFI_NOT_STARTED : EFI_UNSUPPORTED;
}

void ProcessOsIndications() {
  if (EFI_ERROR(WriteNvram(u"OsIndicationsSupported", kGlobalVariableGuid, kVolatileRuntimeVariable,
                           BytesOf(EFI_OS_INDICATIONS_BOOT_TO_FW_UI)))) {
    return;
  }
  uint32_t attributes = 0;
  auto indications = ReadNvram(kOsIndicationsName, kGlobalVariableGuid, &attributes);
  if (!indications || indications->empty()) {
    WriteNvram(kOsIndicationsName, kGlobalVariableGuid, kStoredRuntimeVariable,
               BytesOf(uint64_t{0}));
    return;
  }
  uint8_t& low_bits = indications->front();
  if ((low_bits & EFI_OS_INDICATIONS_BOOT_TO_FW_UI) == 0) return;

  WriteBootFlowVariable(BootFlow::kFirmwareUi);
  low_bits &= ~EFI_OS_INDICATIONS_BOOT_TO_FW_UI;
  WriteNvram(kOsIndicationsName, kGlobalVariableGuid, attributes, *indications);
}
