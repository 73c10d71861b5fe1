#include "setup_core/controls/control_value.h"

#include "setup_core/actions/question_callback.h"
#include "setup_core/controls/control_options.h"
#include "setup_core/controls/date_time_value.h"
#include "setup_core/data/tables.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/host.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "setup_core/ifr/ifr_offsets.h"
#include "setup_core/ifr/ifr_walk.h"
#include "setup_core/variables/config_routing.h"
#include "setup_core/variables/variable_cache.h"
#include "support/text.h"

namespace {

bool IsKeptByClock(const CONTROL_RECORD& control) {
  return (control.kind == CONTROL_KIND_DATE || control.kind == CONTROL_KIND_TIME) &&
         GetDateTimeStorage(control) != DateTimeStorage::kVariable;
}

size_t GetRefreshWidth(const CONTROL_RECORD& control) {
  if (control.kind != CONTROL_KIND_ORDERED_LIST) return GetIfrStorageWidth(control.opcode);
  return GetOrderedListWidth(control, CollectVisibleOptions(control).size());
}

// Empty when the store does not hold that range.
Bytes ReadStoredRange(uint32_t index, size_t offset, size_t width) {
  const VARIABLE_RECORD* record = Variables().find(index);
  Bytes value;
  if (!record) return value;
  if (IsEfiVariableStore(index, *record) || record->has_flag(kVariableCacheOnly)) {
    const Bytes whole = ReadSetupVariable(index);
    if (whole.size() >= offset + width) value = CopyBytes(std::span(whole).subspan(offset, width));
  } else if (record->size >= offset + width) {
    ReadVarStoreConfig(*record, offset, width, &value);
  }
  return value;
}

}  // namespace

size_t GetControlValueWidth(const CONTROL_RECORD& control) {
  switch (control.kind) {
    case CONTROL_KIND_TEXT:
      return sizeof(EFI_STRING_ID);
    case CONTROL_KIND_DATE:
      return sizeof(EFI_HII_DATE);
    case CONTROL_KIND_TIME:
      return sizeof(EFI_HII_TIME);
    case CONTROL_KIND_ORDERED_LIST:
      return control.opcode ? IfrField<uint8_t>(control.opcode, ifr_offset::kMaxContainers) : 0;
    default:
      return GetIfrStorageWidth(control.opcode);
  }
}

size_t GetOrderedListWidth(const CONTROL_RECORD& control, size_t entries) {
  const size_t most = GetControlValueWidth(control);
  return GetOrderedListValueWidth(control).value_or(OrderedListElement()).width *
         (entries == 0 || entries > most ? most : entries);
}

size_t GetControlStorageWidth(const CONTROL_RECORD& control) {
  return control.kind == CONTROL_KIND_ORDERED_LIST ? GetOrderedListWidth(control, 0)
                                                   : GetIfrStorageWidth(control.opcode);
}

std::u16string GetControlText(const CONTROL_RECORD& control) {
  Bytes value(GetIfrStorageWidth(control.opcode));
  GetVariableValue(control.variable_index, GetIfrVarOffset(control), value.size(), value.data());
  return Utf16FromBytes(value);
}

EFI_STATUS RefreshControlValue(const CONTROL_RECORD& control) {
  if (IsKeptByClock(control)) return EFI_SUCCESS;
  const uint32_t index = control.variable_index;
  const size_t offset = GetIfrVarOffset(control);
  const size_t width = GetRefreshWidth(control);
  // A text has no value of its own, but its driver may have changed its strings.
  if (width == 0) return control.kind == CONTROL_KIND_TEXT ? EFI_SUCCESS : EFI_UNSUPPORTED;
  // The stored bytes of a view are not what its controls show.
  if (IsView(index)) return EFI_SUCCESS;

  const Bytes stored = ReadStoredRange(index, offset, width);
  if (stored.empty()) return EFI_SUCCESS;
  Bytes cached(width);
  GetVariableValue(index, offset, width, cached.data());
  if (stored != cached) {
    WriteVariableCache(gVariableCache, index, offset, stored);
    // The store already holds these bytes: they are no reason to write it at the next save.
    NoteStoredRange(index, offset, stored);
    setup_host::NoteDriverValueRefreshed(index, offset, stored);
  } else if (control.is_interactive()) {
    InvokeQuestionCallback(control, control.question_id, EngineAction::kRetrieve);
  }
  return EFI_SUCCESS;
}

EFI_STATUS RouteActionConfig(const CONTROL_RECORD& control) {
  if (!control.opcode) return EFI_UNSUPPORTED;
  if (control.opcode->OpCode != EFI_IFR_ACTION_OP) return EFI_SUCCESS;
  std::u16string configuration =
      GetHiiText(control.hii_handle, IfrField<uint16_t>(control.opcode, ifr_offset::kActionConfig));
  return configuration.empty() ? EFI_SUCCESS : RouteConfigString(std::move(configuration));
}
