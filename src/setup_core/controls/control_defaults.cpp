#include "setup_core/controls/control_defaults.h"

#include "setup_core/controls/control_value.h"
#include "setup_core/data/tables.h"
#include "setup_core/expressions/evaluator.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "setup_core/variables/default_caches.h"
#include "setup_core/variables/variable_cache.h"
#include "support/bytes.h"

namespace {

// A value never spills over into the setting that is stored behind the control's.
Bytes FitToControl(const CONTROL_RECORD& control, ConstByteSpan value) {
  Bytes fitted(GetControlStorageWidth(control));
  CopyInto(fitted, value);
  return fitted;
}

EFI_STATUS SetControlValue(const CONTROL_RECORD& control, ConstByteSpan value) {
  return SetVariableValue(control.variable_index, GetIfrVarOffset(control), value.size(),
                          value.data());
}

// Leaves the status of the last write in `status`.
void LoadControlDefault(const CONTROL_RECORD& control, uint16_t store_id, EFI_STATUS& status) {
  for (size_t i = 0; i < control.default_count && control.value_width != 0; ++i) {
    const CONTROL_DEFAULT_ENTRY entry = control.default_entry(i);
    if (entry.store_id == store_id) {
      status = SetControlValue(control, FitToControl(control, entry.value));
    }
  }
  if (!control.has_flag(kControlDefaultByExpression)) return;
  const Bytes value = ComputeDefaultExpression(control);
  if (value.empty()) return;
  status = SetControlValue(control, value);
  if (store_id == EFI_HII_DEFAULT_CLASS_MANUFACTURING) {
    WriteVariableCache(gStdDefaultsCache, control.variable_index, GetIfrVarOffset(control), value);
  }
}

}  // namespace

Bytes ComputeDefaultExpression(const CONTROL_RECORD& control) {
  const IfrOp* expression =
      control.opcode ? FindInScope(control.opcode, EFI_IFR_VALUE_OP) : nullptr;
  EXPRESSION_VALUE value;
  EvaluateExpression(control, expression, &value);
  if (!value.is_defined() || value.is_string() != IsIfrTextQuestion(control.opcode)) return {};
  if (!value.is_string()) return FitToControl(control, BytesOf(value.number));
  return FitToControl(control, ElementBytes(GetHiiText(control.hii_handle, value.number)));
}

EFI_STATUS LoadPageDefaults(const CONTROL_RECORD& control, uint16_t default_store_id) {
  const PAGE_RECORD* page = FindBoundPage(control.page_id);
  if (!page) return EFI_UNSUPPORTED;
  EFI_STATUS status = EFI_SUCCESS;
  for (const CONTROL_RECORD& other : PageControls(*page)) {
    if (GetControlStorageWidth(other) != 0) LoadControlDefault(other, default_store_id, status);
  }
  return status;
}
