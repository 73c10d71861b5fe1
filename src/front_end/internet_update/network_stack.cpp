#include "front_end/internet_update/network_stack.h"

#include "front_end/dialogs/message_box.h"
#include "platform/debug.h"
#include "platform/hardware.h"
#include "platform/variable.h"
#include "platform/variables/boot_flow.h"
#include "platform/variables/network_stack.h"
#include "platform/variables/setup.h"
#include "resources/strings/internet_update.h"

namespace {

// Tells the user why the update over the internet cannot go on.
bool RefuseToEnable(const char* reason, EFI_STATUS status) {
  DebugPrint("Setup: network stack not enabled: %a, %r\n", reason, status);
  ShowMessageBoxIds(StringId::kEnableNetworkTitle, StringId::kNetworkSettingsUnchanged);
  return false;
}

}  // namespace

bool EnsureNetworkStackEnabled() {
  uint32_t stack_attributes = kStoredBootVariable;
  uint32_t setup_attributes = 0;
  auto stack =
      ReadNvramAs<NETWORK_STACK_VARIABLE>(kNetworkStackName, kNetworkStackGuid, &stack_attributes)
          .value_or(NETWORK_STACK_VARIABLE{});
  auto setup =
      ReadNvramAs<SETUP_VARIABLE>(kSetupVariableName, kSetupVariableGuid, &setup_attributes);
  if (stack.enabled == 1 && setup && setup->network_rom_policy == OptionRomPolicy::kUefiOnly)
    return true;
  if (!setup) return RefuseToEnable("\"Setup\" cannot be read", EFI_NOT_FOUND);
  if (!ShowMessageBoxIds(StringId::kEnableNetworkTitle, StringId::kEnableNetworkQuestion,
                         Buttons::kYesNo))
    return false;

  constexpr uint8_t kEnter = 1;
  const auto earlier_stack = ReadNvram(kNetworkStackName, kNetworkStackGuid);
  const Bytes earlier_setup = CopyBytes(BytesOf(*setup));
  stack.enabled = 1;
  setup->network_rom_policy = OptionRomPolicy::kUefiOnly;
  EFI_STATUS status =
      WriteNvram(kNetworkStackName, kNetworkStackGuid, stack_attributes, BytesOf(stack));
  if (EFI_ERROR(status)) return RefuseToEnable("\"NetworkStackVar\" cannot be written", status);
  // Without the reboot into the updater, the settings stay as they were: a next attempt asks
  // again.
  const auto roll_back = [&](bool setup_written) {
    if (setup_written)
      WriteNvram(kSetupVariableName, kSetupVariableGuid, setup_attributes, earlier_setup);
    WriteNvram(kNetworkStackName, kNetworkStackGuid, stack_attributes,
               earlier_stack.value_or(Bytes()));
  };
  status = WriteNvram(kSetupVariableName, kSetupVariableGuid, setup_attributes, BytesOf(*setup));
  if (EFI_ERROR(status)) {
    roll_back(/*setup_written=*/false);
    return RefuseToEnable("\"Setup\" cannot be written", status);
  }
  status = WriteNvram(kEnterUpdaterName, kEnterUpdaterGuid, kStoredBootVariable, BytesOf(kEnter));
  if (EFI_ERROR(status)) {
    roll_back(/*setup_written=*/true);
    return RefuseToEnable("\"EnterLumoUpdate\" cannot be written", status);
  }
  gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
  HaltMachine();
}
