#include "setup_core/actions/prepare_setup.h"

#include "platform/variables/passwords.h"
#include "setup_core/actions/question_callback.h"
#include "setup_core/parser/form_sets.h"
#include "setup_core/variables/default_caches.h"
#include "setup_core/variables/variable_cache.h"

namespace {

// The record may be missing, or be an older one that ends before the quiet-boot byte.
void CompletePasswordRecord() {
  if (ReadSetupVariable(kPasswordVariable).size() >= sizeof(PASSWORD_VARIABLE)) return;
  std::vector<uint8_t> record = CopyVariableCacheEntry(kPasswordVariable);
  record.resize(sizeof(PASSWORD_VARIABLE));
  WriteSetupVariable(kPasswordVariable, record);
  ReloadCacheEntry(gStdDefaultsCache, kPasswordVariable);
  ReloadCacheEntry(gMfgDefaultsCache, kPasswordVariable);
}

EFI_STATUS ParseAndLoad() {
  if (const EFI_STATUS status = ParseAllFormSets(); EFI_ERROR(status)) return status;
  SendBrowserActionToAll(EngineAction::kFormOpen);
  if (const EFI_STATUS status = BuildDefaultCaches(); EFI_ERROR(status)) return status;
  if (const EFI_STATUS status = LoadVariableCache(&gStdDefaultsCache); EFI_ERROR(status)) {
    return status;
  }
  SendBrowserActionToAll(EngineAction::kRetrieve);
  CompletePasswordRecord();
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS PrepareSetupData() {
  const EFI_STATUS status = ParseAndLoad();
  FreeVariableSnapshot();
  return status;
}
