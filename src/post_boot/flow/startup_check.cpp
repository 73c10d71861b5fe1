#include "post_boot/flow/startup_check.h"

#include "platform/event.h"
#include "platform/protocol.h"
#include "platform/protocols/post_events.h"
#include "platform/protocols/startup_check.h"
#include "platform/variable.h"
#include "platform/variables/setup.h"
#include "post_boot/flow/boot_flows.h"
#include "post_boot/flow/post_state.h"
#include "post_boot/screen/boot_graphics_table.h"
#include "setup_core/services/named_event.h"
#include "text_ui/screen/graphics_screen.h"

namespace {

// A fast boot checks only what the settings ask for. Returns whether it has a notice to show.
bool PrepareForFastBoot(StartupQueryProtocol& query) {
  const auto setup = ReadNvramAs<SETUP_VARIABLE>(kSetupVariableName, kSetupVariableGuid);
  if (setup && setup->fast_boot && setup->fast_boot_check != FastBootCheck::kSkipped) {
    query.Prepare();
  }
  query.first_request = 0;
  return setup && setup->startup_notice_pending == 1 &&
         setup->startup_notice == kStartupNoticeNeedsAnswer;
}

void ClearCmosFailure() {
  auto flag = ReadNvramAs<CMOS_FAIL_FLAG>(kCmosFailFlagName, kCmosFailFlagGuid);
  if (!flag || flag->failed != 1) return;
  flag->failed = 0;
  WriteNvram(kCmosFailFlagName, kCmosFailFlagGuid, kStoredRuntimeVariable, BytesOf(*flag));
}

void Ask(StartupQueryProtocol& query) {
  ClearGraphicsScreen();
  InvalidateBootLogo();
  uint8_t answer = 0;
  if (query.Ask(&answer) == StartupQueryProtocol::kEnterSetup || answer == 1) {
    gEnterSetup = true;
    gBootFlow = BootFlow::kNormal;
    WriteBootFlowVariable(BootFlow::kNormal);
  }
  ClearCmosFailure();
}

}  // namespace

void RunStartupCheck() {
  SignalNamedEvent(kBeforeStartupCheckEvent);
  auto* query = LocateProtocol<StartupQueryProtocol>();
  if (!query) return;

  bool notice_pending = false;
  if (ReadBootFlowVariable() == BootFlow::kHandOver) {
    notice_pending = PrepareForFastBoot(*query);
  } else {
    query->Prepare();
  }

  auto* check = LocateProtocol<StartupCheckProtocol>();
  if (check && check->Check(query) != EFI_SUCCESS) return;
  if (query->first_request == 1 || query->second_request == 1 || notice_pending) Ask(*query);
}
