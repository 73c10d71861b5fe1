#include "post_boot/security/tpm_state.h"

#include "platform/hardware.h"
#include "platform/protocol.h"
#include "platform/protocols/tpm_configuration.h"
#include "platform/variable.h"
#include "platform/variables/setup.h"
#include "post_boot/hooks/setup_hooks.h"
#include "setup_core/variables/variable_cache.h"

namespace {

constexpr EFI_GUID kPcrBitmapGuid = "70FFF0FF-A543-45B9-8BE3-1BDB90412080"_guid;
constexpr uint64_t kTpmAccessRegister = 0xFED40000;
constexpr uint8_t kNobodyAnswers = 0xFF;

struct PCR_BITMAP {
  uint8_t active_banks;
  uint8_t reserved[19];
};

void CopyConfiguration(const TPM_CONFIGURATION_PROTOCOL& tpm, SETUP_VARIABLE& setup) {
  setup.tpm_enable = tpm.enable;
  setup.tpm_pending_operation = tpm.pending_operation;
  setup.tpm_hardware = tpm.hardware;
  setup.tpm_enabled_state = tpm.enabled_state;
  setup.tpm_active_state = tpm.active_state;
  setup.tpm_owned_state = tpm.owned_state;
  setup.tpm_device_kind = tpm.device_kind;
  setup.tpm_interface = tpm.interface;
  setup.tpm_error = tpm.error;
  setup.tpm2_device = tpm.tpm2_device;
  setup.tpm_protocol_version = tpm.protocol_version;
  setup.tpm_missing = setup.discrete_tpm && ReadMmio8(kTpmAccessRegister) == kNobodyAnswers;
}

void CopyBanks(uint32_t supported, SETUP_VARIABLE& setup) {
  const auto bitmap = ReadNvramAs<PCR_BITMAP>(u"PCRBitmap", kPcrBitmapGuid).value_or(PCR_BITMAP{});
  for (size_t bank = 0; bank < kPcrBankCount; ++bank) {
    setup.pcr_bank_active[bank] = bitmap.active_banks & 1 << bank;
    setup.pcr_bank_supported[bank] = supported & 1 << bank;
  }
  uint8_t& last = setup.pcr_bank_supported[kPcrBankCount - 1];
  last = last != 0;
}

}  // namespace

void UpdatePcrBitmap() {
  const auto* working = FindWorkingRecord<SETUP_VARIABLE>(kSetupVariableName, kSetupVariableGuid);
  const auto* tpm = LocateProtocol<TPM_CONFIGURATION_PROTOCOL>();
  if (!working || !tpm) return;

  SETUP_VARIABLE setup = *working;
  CopyConfiguration(*tpm, setup);
  CopyBanks(tpm->supported_pcr_banks, setup);
  SetVariableValue(kTpmVariable, 0, sizeof(setup), &setup);
}
