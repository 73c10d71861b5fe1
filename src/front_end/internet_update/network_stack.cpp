#include "front_end/internet_update/network_stack.h"

#include "front_end/dialogs/message_box.h"
#include "platform/hardware.h"
#include "platform/variable.h"
#include "platform/variables/boot_flow.h"
#include "platform/variables/network_stack.h"
#include "platform/variables/setup.h"
#include "resources/strings/internet_update.h"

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
  if (!ShowMessageBoxIds(StringId::kEnableNetworkTitle, StringId::kEnableNetworkQuestion,
                         Buttons::kYesNo) ||
      !setup)
    return false;

  constexpr uint8_t kEnter = 1;
  stack.enabled = 1;
  setup->network_rom_policy = OptionRomPolicy::kUefiOnly;
  if (EFI_ERROR(
          WriteNvram(kNetworkStackName, kNetworkStackGuid, stack_attributes, BytesOf(stack))) ||
      EFI_ERROR(
          WriteNvram(kSetupVariableName, kSetupVariableGuid, setup_attributes, BytesOf(*setup))) ||
      EFI_ERROR(
          WriteNvram(kEnterUpdaterName, kEnterUpdaterGuid, kStoredBootVariable, BytesOf(kEnter)))) {
    return false;
  }
  gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
  HaltMachine();
}
