#include "setup_core/parser/variable_stores.h"

#include <algorithm>

#include "platform/variable.h"
#include "setup_core/data/tables.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "setup_core/ifr/ifr_offsets.h"
#include "support/text.h"

namespace {

// What only the setup data can say about a variable.
constexpr uint32_t kPrebuiltFlags = kVariableNeverWritten | kVariableCacheOnly;

std::u16string_view NameOf(const VARIABLE_RECORD& record) { return record.name; }

void SetName(VARIABLE_RECORD& record, std::u16string_view name) {
  std::fill(std::begin(record.name), std::end(record.name), u'\0');
  name.copy(record.name, VARIABLE_RECORD::kMaxNameLength);
}

bool IsSetupVariable(const VARIABLE_RECORD& record) {
  return NameOf(record) == u"Setup" || NameOf(record) == u"setup";
}

// The empty "Setup" that stands in for a form set's own.
bool IsStandIn(const VARIABLE_RECORD& record) {
  return IsSetupVariable(record) && record.size == 0 && record.flags == 0 && !record.hii_handle;
}

// The two kinds of store that have a name and a size.
template <typename Opcode>
std::optional<VARIABLE_RECORD> ReadNamedStore(const IfrOp* op) {
  if (op->Length <= sizeof(Opcode)) return std::nullopt;
  const auto store = IfrField<Opcode>(op, 0);
  VARIABLE_RECORD record{.guid = store.Guid, .store_id = store.VarStoreId, .size = store.Size};
  SetName(record, AsciiToWideString(AsciiFromBytes(IfrTail(op, sizeof(Opcode)))));
  if constexpr (std::is_same_v<Opcode, EFI_IFR_VARSTORE_EFI>) {
    record.attributes = store.Attributes;
    record.flags = kVariableEfiStore;
  }
  return record;
}

std::optional<VARIABLE_RECORD> ReadStore(const IfrOp* op) {
  if (op->OpCode == EFI_IFR_VARSTORE_OP) return ReadNamedStore<EFI_IFR_VARSTORE>(op);
  if (op->OpCode == EFI_IFR_VARSTORE_EFI_OP) return ReadNamedStore<EFI_IFR_VARSTORE_EFI>(op);
  if (op->Length < sizeof(EFI_IFR_VARSTORE_NAME_VALUE)) return std::nullopt;
  const auto store = IfrField<EFI_IFR_VARSTORE_NAME_VALUE>(op, 0);
  return VARIABLE_RECORD{
      .guid = store.Guid, .store_id = store.VarStoreId, .flags = kVariableNameValue};
}

}  // namespace

VariableStores::VariableStores(BuildTables& tables, EFI_HII_HANDLE handle, const EFI_GUID& form_set)
    : tables_(tables), handle_(handle) {
  if (!FindSetupVariable(form_set)) {
    tables.AppendVariableRecord({form_set, u"Setup", kStoredRuntimeVariable});
  }
}

bool VariableStores::FindSetupVariable(const EFI_GUID& form_set) const {
  for (const VARIABLE_RECORD& record : tables_.variables) {
    // A name/value store may have taken the stand-in over in an earlier parse.
    const bool took_over = record.has_flag(kVariableNameValue) && record.hii_handle == handle_;
    if (record.guid == form_set && (IsSetupVariable(record) || took_over)) return true;
  }
  return false;
}

bool VariableStores::IsStore(const IfrOp* op) {
  return op->OpCode >= EFI_IFR_VARSTORE_OP && op->OpCode <= EFI_IFR_VARSTORE_EFI_OP;
}

bool VariableStores::MayTakeOver(uint32_t index, const VARIABLE_RECORD& store) const {
  const VARIABLE_RECORD& record = tables_.variables[index];
  if (record.guid != store.guid) return false;
  const bool is_own = record.hii_handle == handle_;
  if (store.has_flag(kVariableNameValue)) {
    return IsStandIn(record) ||
           (record.has_flag(kVariableNameValue) && record.store_id == store.store_id &&
            (is_own || !record.hii_handle));
  }
  // One EFI variable may serve several form sets; a routed store belongs to its driver.
  return NameOf(record) == NameOf(store) && !record.has_flag(kVariableNameValue) &&
         (is_own || index == 0 || IsEfiVariableStore(index, record) ||
          (!record.hii_handle && record.size == store.size));
}

void VariableStores::AddVariableStore(const IfrOp* op) {
  std::optional<VARIABLE_RECORD> store = ReadStore(op);
  if (!store) return;
  store->hii_handle = handle_;

  uint32_t index = 0;
  while (index < tables_.variables.size() && !MayTakeOver(index, *store)) ++index;
  if (index == tables_.variables.size()) {
    tables_.AppendVariableRecord(*store);
  } else {
    VARIABLE_RECORD& record = tables_.variables[index];
    if (IsStandIn(record)) SetName(record, NameOf(*store));
    if (!store->has_flag(kVariableNameValue)) record.size = store->size;
    record.hii_handle = handle_;
    record.store_id = store->store_id;
    record.flags = (record.flags & kPrebuiltFlags) | store->flags;
  }
  stores_.push_back({static_cast<uint16_t>(store->store_id), index});
}

std::optional<uint32_t> VariableStores::FindVariableIndexForStore(const IfrOp* question) {
  const auto id = IfrField<uint16_t>(question, ifr_offset::kStoreId);
  for (const VARSTORE_MAP_NODE& store : stores_) {
    if (store.id != id || id == 0) continue;
    const bool is_named = tables_.variables[store.variable_index].has_flag(kVariableNameValue);
    return is_named ? NameVariable(store.variable_index, question) : store.variable_index;
  }
  return std::nullopt;
}

// A name that an earlier parse has seen keeps its record, and with that its working value.
std::optional<uint32_t> VariableStores::NameVariable(uint32_t first_index, const IfrOp* question) {
  const auto name_id = IfrField<uint16_t>(question, ifr_offset::kStoreInfo);
  std::u16string name;
  GetHiiStringBuffer(handle_, name_id, name);
  if (name.empty() || name.size() > VARIABLE_RECORD::kMaxNameLength) return std::nullopt;

  VARIABLE_RECORD named = tables_.variables[first_index];
  SetName(named, name);
  named.name_id = name_id;
  named.size = GetIfrStorageWidth(question);

  const auto is_free = [&](uint32_t index) {
    const VARIABLE_RECORD& record = tables_.variables[index];
    return MayTakeOver(index, named) && !IsStandIn(record) &&
           (NameOf(record).empty() || NameOf(record) == name) &&
           std::find(claimed_.begin(), claimed_.end(), index) == claimed_.end();
  };
  uint32_t index = first_index;
  while (index < tables_.variables.size() && !is_free(index)) ++index;
  if (index == tables_.variables.size()) {
    tables_.AppendVariableRecord(named);
  } else {
    tables_.variables[index] = named;
  }
  claimed_.push_back(index);
  return index;
}
