#include "setup_core/variables/unstored_variable.h"

#include "setup_core/data/tables.h"

namespace {

constexpr EFI_GUID kUnstoredVariableGuid = "5E0C7A41-93B6-4F0D-8C27-6B1D4E9A03F2"_guid;

}  // namespace

VARIABLE_RECORD MakeUnstoredVariable() {
  return {kUnstoredVariableGuid, u"UnstoredQuestions", 0, 0,
          kVariableNeverWritten | kVariableCacheOnly};
}

bool IsUnstoredVariable(uint32_t index) {
  const VARIABLE_RECORD* record = Variables().find(index);
  return record && record->guid == kUnstoredVariableGuid;
}
