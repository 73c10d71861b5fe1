#include "setup_core/variables/variable_cache.h"

#include <algorithm>
#include <utility>

#include "platform/heap_places.h"
#include "platform/variable.h"
#include "setup_core/boot/order_views.h"
#include "setup_core/data/tables.h"
#include "setup_core/hii/languages.h"
#include "setup_core/hooks/hooks.h"
#include "setup_core/host.h"
#include "setup_core/ifr/ifr_value.h"
#include "setup_core/parser/refresh_events.h"
#include "setup_core/variables/config_routing.h"
#include "setup_core/variables/default_caches.h"
#include "setup_core/variables/unstored_variable.h"
#include "support/byte_writer.h"
#include "support/text.h"

VariableCache gVariableCache;
bool gValueChanged;

namespace {

VariableCache gVariableSnapshot;

// What each store gave when it was last read, or was last sent. It is the one record of that: a
// save passes over another driver's store whose working value is still that, for such a driver may
// act on any write; a save finds in it what a driver kept of a write; and the change log takes
// from it what a driver has changed by itself since.
VariableCache gStoredValues;

// For another driver's store, its value when its driver last changed NVRAM while holding it.
VariableCache gValuesKeptInNvram;

bool IsDriverStore(uint32_t index, const VARIABLE_RECORD& record) {
  return !IsEfiVariableStore(index, record) && !record.has_flag(kVariableNeverWritten) &&
         !record.has_flag(kVariableCacheOnly);
}

void NoteKeptInNvram(uint32_t index, ConstByteSpan value) {
  if (gValuesKeptInNvram.count() < Variables().size()) {
    gValuesKeptInNvram.SetCount(Variables().size());
  }
  gValuesKeptInNvram.Assign(index, value);
}

// The lists, counts and selectors that the engine and the front end keep for themselves.
bool IsBookkeeping(uint32_t index) {
  constexpr IndexRange kRanges[] = {{4, 4}, {9, 15}, {17, 20}, {22, 22}, {24, 30}};
  return IsInRanges(index, kRanges);
}

uint32_t AttributesOf(const VARIABLE_RECORD& record) {
  return record.attributes != 0 ? record.attributes : kStoredRuntimeVariable;
}

Bytes ReadEfiVariable(VARIABLE_RECORD& record) {
  uint32_t attributes;
  std::optional<Bytes> value = ReadNvram(record.name, record.guid, &attributes);
  record.attributes = value ? attributes : AttributesOf(record);
  return std::move(value).value_or(Bytes());
}

EFI_STATUS ReadCache(VariableCache& cache, uint32_t index, size_t offset, ByteSpan buffer) {
  if (index >= cache.count() || buffer.empty()) return EFI_INVALID_PARAMETER;
  if (cache[index].empty() && !IsUnstoredVariable(index)) {
    cache.Assign(index, ReadSetupVariable(index));
    if (cache[index].empty()) return EFI_INVALID_PARAMETER;
  }
  const ConstByteSpan slot = cache[index];
  std::fill(buffer.begin(), buffer.end(), 0);
  if (offset < slot.size()) CopyInto(buffer, slot.subspan(offset));
  return EFI_SUCCESS;
}

// Nothing when the language is not one of the platform's.
std::optional<uint16_t> FindLanguagePosition() {
  if (!gVariableCache.loaded()) return 0;
  const std::string code = AsciiFromBytes(gVariableCache[kLanguageVariable]);
  // The position must fit the 16-bit value that the language reads as.
  const size_t count = std::min<size_t>(gLanguageList.size(), UINT16_MAX);
  for (size_t position = 0; position < count; ++position) {
    if (gLanguageList[position].code == code) return static_cast<uint16_t>(position);
  }
  return std::nullopt;
}

// The whole new value of the language or of an order, after a control chose `entry`.
std::optional<Bytes> ConvertViewToStore(uint32_t index, size_t offset, uint16_t entry) {
  if (IsOrderView(index)) return setup_host::MoveOrderEntry(index, offset, entry);
  if (entry >= gLanguageList.size()) return std::nullopt;
  return ByteWriter().Asciiz(gLanguageList[entry].code).Take();
}

}  // namespace

Bytes ReadSetupVariable(uint32_t index) {
  VARIABLE_RECORD* record = Variables().find(index);
  if (!record) return {};
  if (record->has_flag(kVariableCacheOnly)) return CopyBytes(gVariableCache[index]);
  if (IsEfiVariableStore(index, *record)) return ReadEfiVariable(*record);
  Bytes value;
  ReadVarStoreConfig(*record, 0, record->size, &value);
  return value;
}

namespace {

// What a driver keeps of a write it can keep only in NVRAM, for nothing else outlasts the reset
// that follows a save; so whether any variable there changed across the write is recorded.
EFI_STATUS WriteDriverStore(uint32_t index, const VARIABLE_RECORD& record, ConstByteSpan value) {
  const auto nvram_before = FingerprintStoredNvram();
  const EFI_STATUS status = WriteVarStoreConfig(record, value);
  if (!EFI_ERROR(status) && FingerprintStoredNvram() != nvram_before) NoteKeptInNvram(index, value);
  return status;
}

}  // namespace

EFI_STATUS StoreSetupVariable(uint32_t index, ConstByteSpan value) {
  const VARIABLE_RECORD* record = Variables().find(index);
  if (!record || value.empty()) return EFI_INVALID_PARAMETER;
  if (record->has_flag(kVariableNeverWritten)) return EFI_SUCCESS;
  if (!IsEfiVariableStore(index, *record)) return WriteDriverStore(index, *record, value);
  return WriteNvram(record->name, record->guid, AttributesOf(*record), value);
}

EFI_STATUS WriteSetupVariable(uint32_t index, ConstByteSpan value) {
  const EFI_STATUS status = StoreSetupVariable(index, value);
  if (EFI_ERROR(status)) return status;
  // What the store gives back counts, when it gives anything.
  NoteStoredValue(index, value);
  RefreshVariableCacheEntry(index);
  return status;
}

EFI_STATUS WriteVariableCache(VariableCache& cache, uint32_t index, size_t offset,
                              ConstByteSpan bytes) {
  const ScopedKeptHeap kept_heap;  // An entry grown here lasts the setup.
  if (index >= cache.count() || bytes.empty()) return EFI_INVALID_PARAMETER;
  cache.Grow(index, offset + bytes.size());
  CopyInto(cache[index].subspan(offset), bytes);
  return EFI_SUCCESS;
}

EFI_STATUS AccessVariableCache(CacheAccess access, VariableCache& cache, uint32_t index,
                               size_t offset, size_t width, void* buffer) {
  if (!buffer) return EFI_INVALID_PARAMETER;
  const ByteSpan bytes(static_cast<uint8_t*>(buffer), width);
  return access == CacheAccess::kRead ? ReadCache(cache, index, offset, bytes)
                                      : WriteVariableCache(cache, index, offset, bytes);
}

EFI_STATUS GetVariableValue(uint32_t index, size_t offset, size_t width, void* buffer,
                            bool use_defaults) {
  VariableCache& cache =
      use_defaults || !gVariableCache.loaded() ? gStdDefaultsCache : gVariableCache;
  const EFI_STATUS status =
      AccessVariableCache(CacheAccess::kRead, cache, index, offset, width, buffer);
  if (EFI_ERROR(status) || index != kLanguageVariable) return status;

  if (const std::optional<uint16_t> position = FindLanguagePosition()) {
    std::memset(buffer, 0, width);
    CopyInto({static_cast<uint8_t*>(buffer), width}, BytesOf(*position));
  }
  return status;
}

EFI_STATUS SetVariableValueQuiet(uint32_t index, size_t offset, size_t width, const void* value) {
  if (!value || width == 0 || index >= gVariableCache.count()) return EFI_INVALID_PARAMETER;
  const ConstByteSpan bytes(static_cast<const uint8_t*>(value), width);
  if (!IsView(index)) return WriteVariableCache(gVariableCache, index, offset, bytes);

  const auto converted = ConvertViewToStore(index, offset, static_cast<uint16_t>(ToNumber(bytes)));
  if (!converted) return EFI_INVALID_PARAMETER;
  gVariableCache.Assign(index, *converted);
  return EFI_SUCCESS;
}

EFI_STATUS SetVariableValue(uint32_t index, size_t offset, size_t width, const void* value) {
  EFI_STATUS status = SetVariableValueQuiet(index, offset, width, value);
  if (index == kLanguageVariable && !EFI_ERROR(status)) {
    status = WriteSetupVariable(index, gVariableCache[index]);
    setup_host::NoteLanguageChanged();
  }
  if (!IsBookkeeping(index)) {
    RaiseVariableValueChangedHook();
    gValueChanged = true;
  }
  return status;
}

Bytes CopyVariableCacheEntry(uint32_t index, size_t max_size) {
  const ConstByteSpan slot = gVariableCache[index];
  return CopyBytes(max_size != 0 && max_size < slot.size() ? slot.first(max_size) : slot);
}

Bytes GetVariableData(uint32_t index) {
  return gVariableCache[index].empty() ? ReadSetupVariable(index) : CopyVariableCacheEntry(index);
}

void ReloadCacheEntry(VariableCache& cache, uint32_t index) {
  const Bytes stored = ReadSetupVariable(index);
  if (!stored.empty()) cache.Assign(index, stored);
}

void RefreshVariableCacheEntry(uint32_t index) {
  if (!gVariableCache.loaded()) LoadVariableCache();
  const Bytes stored = ReadSetupVariable(index);
  if (stored.empty()) return;
  gVariableCache.Assign(index, stored);
  NoteStoredValue(index, stored);
}

void NoteStoredValue(uint32_t index, ConstByteSpan value) {
  if (index >= Variables().size()) return;
  if (gStoredValues.count() < Variables().size()) gStoredValues.SetCount(Variables().size());
  gStoredValues.Assign(index, value);
}

void NoteStoredRange(uint32_t index, size_t offset, ConstByteSpan bytes) {
  const std::span<uint8_t> known = gStoredValues[index];
  if (offset >= known.size()) return;
  CopyInto(known.subspan(offset), bytes);
}

std::span<const uint8_t> LastStoredValue(uint32_t index) { return gStoredValues[index]; }

void NoteDriverStoredInNvram(EFI_HII_HANDLE handle) {
  for (uint32_t index = 0; index < Variables().size(); ++index) {
    const VARIABLE_RECORD* record = Variables().find(index);
    if (record && record->hii_handle == handle && IsDriverStore(index, *record) &&
        !gVariableCache[index].empty()) {
      NoteKeptInNvram(index, gVariableCache[index]);
    }
  }
}

std::span<const uint8_t> LastValueKeptInNvram(uint32_t index) { return gValuesKeptInNvram[index]; }

void FreeVariableCache() {
  gVariableCache.Free();
  gStoredValues.Free();
  gValuesKeptInNvram.Free();
}

bool NeedsSaving(uint32_t index) {
  const VARIABLE_RECORD* record = Variables().find(index);
  if (!record || gVariableCache[index].empty()) return false;
  if (IsEfiVariableStore(index, *record) || record->has_flag(kVariableCacheOnly)) return true;
  return index >= gStoredValues.count() ||
         !std::ranges::equal(gVariableCache[index], gStoredValues[index]);
}

VariableCache ReadAllSetupVariables() {
  VariableCache cache;
  cache.SetCount(Variables().size());
  for (uint32_t index = 0; index < cache.count(); ++index) ReloadCacheEntry(cache, index);
  // Read slot by slot, the values lie in a block each; a copy gathers them.
  return VariableCache(std::as_const(cache));
}

VariableCache LoadVariableSnapshot() {
  if (gVariableSnapshot.count() != Variables().size() || !setup_host::IsPastSetupEntry()) {
    gVariableSnapshot = ReadAllSetupVariables();
  } else {
    // Form sets may have come and gone since the snapshot was taken.
    ReloadCacheEntry(gVariableSnapshot, kDynamicPageCountVariable);
  }
  return gVariableSnapshot;
}

void FreeVariableSnapshot() { gVariableSnapshot.Free(); }

EFI_STATUS LoadVariableCache(const VariableCache* fallback) {
  const ScopedKeptHeap kept_heap;  // The variable cache lasts the setup.
  if (gVariableCache.loaded()) {
    FreeVariableSnapshot();
    const ScopedTpl held = HoldRefreshEvents();
    gVariableCache.Free();
  }
  if (Variables().empty()) return EFI_NOT_READY;

  VariableCache stored = LoadVariableSnapshot();
  gStoredValues = stored;
  const ScopedTpl held = HoldRefreshEvents();
  gVariableCache = std::move(stored);
  for (uint32_t index = 0; index < gVariableCache.count(); ++index) {
    // Questions without a store have nothing but their defaults to start from.
    const VariableCache* source = IsUnstoredVariable(index) ? &gStdDefaultsCache : fallback;
    if (source && gVariableCache[index].empty()) gVariableCache.Assign(index, (*source)[index]);
    if (IsOrderView(index)) MarkDisabledEntries(index, gVariableCache[index]);
  }
  return EFI_SUCCESS;
}
