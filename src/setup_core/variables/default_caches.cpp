#include "setup_core/variables/default_caches.h"

#include "platform/heap_places.h"
#include "platform/variable.h"
#include "platform/variables/defaults.h"
#include "setup_core/boot/default_legacy_order.h"
#include "setup_core/controls/password_value.h"
#include "setup_core/data/tables.h"
#include "setup_core/hooks/hooks.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "setup_core/variables/nvar_store.h"
#include "setup_core/variables/unstored_variable.h"
#include "setup_core/variables/variable_cache.h"

VariableCache gMfgDefaultsCache;
VariableCache gStdDefaultsCache;
Bytes gSavedLanguageValue;

namespace {

bool HasPlainDefaults(const CONTROL_RECORD& control) {
  return control.opcode && control.value_width != 0 && !IsView(control.variable_index);
}

void EnterControlDefaults(const CONTROL_RECORD& control) {
  if (!HasPlainDefaults(control)) return;
  const uint32_t index = control.variable_index;
  const size_t offset = GetIfrVarOffset(control);
  WriteVariableCache(gMfgDefaultsCache, index, offset, control.manufacturing_default());
  WriteVariableCache(gStdDefaultsCache, index, offset, control.standard_default());
}

// Empty when the store has no value for the variable.
Bytes ReadDefaultsStoreValue(const VARIABLE_RECORD& record, const NvarStore& store) {
  size_t size = 0;
  if (GetNvarVariable(record.name, &record.guid, &size, nullptr, store) != EFI_BUFFER_TOO_SMALL) {
    return {};
  }
  Bytes value(size);
  if (EFI_ERROR(GetNvarVariable(record.name, &record.guid, &size, value.data(), store))) return {};
  return value;
}

void ApplyDefaultsStoreEntry(uint32_t index, const NvarStore& store, VariableCache& cache) {
  Bytes value = ReadDefaultsStoreValue(Variables()[index], store);
  // Defaults never change a password.
  CopyInto(PasswordBytesOf(index, value), PasswordBytesOf(index, cache[index]));
  WriteVariableCache(cache, index, 0, value);
}

void ApplyDefaultsStore(const char16_t* name, VariableCache& cache) {
  const std::optional<Bytes> image = ReadNvram(name, kDefaultStoresGuid);
  if (!image) return;
  const NvarStore store(*image);
  for (uint32_t index = 0; index < cache.count(); ++index) {
    ApplyDefaultsStoreEntry(index, store, cache);
  }
}

void SetOrderDefault(uint32_t index, const std::optional<Bytes>& order) {
  gMfgDefaultsCache.Assign(index, {});
  gStdDefaultsCache.Assign(index, order.value_or(Bytes()));
}

}  // namespace

EFI_STATUS ReadSetupDataDefaults() {
  if (Variables().empty()) return EFI_NOT_READY;
  gStdDefaultsCache = ReadAllSetupVariables();
  gMfgDefaultsCache = gStdDefaultsCache;
  ForEachBoundControl(EnterControlDefaults);
  ApplyDefaultsStore(kStandardDefaultsName, gStdDefaultsCache);
  ApplyDefaultsStore(kManufacturingDefaultsName, gMfgDefaultsCache);
  return EFI_SUCCESS;
}

EFI_STATUS BuildDefaultCaches() {
  const ScopedKeptHeap kept_heap;  // The default caches last the setup.
  const EFI_STATUS status = ReadSetupDataDefaults();
  gSavedLanguageValue = ReadSetupVariable(kLanguageVariable);

  SetOrderDefault(kBootOrderVariable, ReadNvram(kDefaultBootOrderName, kDefaultBootOrderGuid));
  SetOrderDefault(kDriverOrderVariable,
                  ReadNvram(kDefaultDriverOrderName, kDefaultDriverOrderGuid));
  const auto legacy_order = ReadNvram(kDefaultLegacyOrderName, kDefaultLegacyOrderGuid);
  SetOrderDefault(kLegacyOrderVariable,
                  legacy_order ? MergeDefaultLegacyOrder(*legacy_order) : std::nullopt);

  RaiseDefaultCachesBuiltHook();
  return status;
}

void MatchCachesToVariableTable() {
  for (VariableCache* cache : {&gVariableCache, &gStdDefaultsCache, &gMfgDefaultsCache}) {
    if (cache->loaded()) cache->SetCount(Variables().size());
  }
}

void ResizeVariableCache(EFI_HII_HANDLE handle, size_t old_variable_count) {
  MatchCachesToVariableTable();
  Bytes store_gave_nothing(Variables().size());
  for (uint32_t index = old_variable_count; index < Variables().size(); ++index) {
    const Bytes stored = ReadSetupVariable(index);
    store_gave_nothing[index] = stored.empty();
    gVariableCache.Assign(index, stored);
    NoteStoredValue(index, stored);
    gStdDefaultsCache.Assign(index, stored);
    gMfgDefaultsCache.Assign(index, stored);
  }

  ForEachBoundControl([&](const CONTROL_RECORD& control) {
    const uint32_t index = control.variable_index;
    if (control.hii_handle != handle || !HasPlainDefaults(control) || index >= Variables().size()) {
      return;
    }
    EnterControlDefaults(control);
    // Room for questions without a store is handed out upwards, so the new ones lie at the end.
    const size_t offset = GetIfrVarOffset(control);
    if (store_gave_nothing[index] ||
        (IsUnstoredVariable(index) && offset >= gVariableCache[index].size())) {
      WriteVariableCache(gVariableCache, index, offset, control.standard_default());
    }
  });
}
