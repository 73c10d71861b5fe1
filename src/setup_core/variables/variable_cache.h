// The working values of the setup variables. Controls read and write byte ranges of them; nothing
// reaches a store until a variable is written back.
#pragma once

#include <span>
#include <vector>

#include "platform/uefi/base.h"
#include "platform/uefi/hii.h"
#include "setup_core/variables/cache_slots.h"
#include "setup_core/variables/variable_index.h"

extern VariableCache gVariableCache;

// Set when a variable other than the engine's bookkeeping values changes.
extern bool gValueChanged;

// The variable as its store holds it; empty when it cannot be read.
std::vector<uint8_t> ReadSetupVariable(uint32_t index);

// Writes the variable to its store, unless it is never written, and reads it back into the cache.
// EFI_INVALID_PARAMETER for an empty value or an unknown index; otherwise the store's status.
EFI_STATUS WriteSetupVariable(uint32_t index, std::span<const uint8_t> value);

// The write of WriteSetupVariable() alone: the cache is left as it is.
EFI_STATUS StoreSetupVariable(uint32_t index, std::span<const uint8_t> value);

enum class CacheAccess { kRead, kWrite };

// Reads or writes a byte range of a slot. A read fills an empty slot from the store and gives
// zeros for bytes beyond the slot; a write grows the slot. EFI_INVALID_PARAMETER for an unknown
// index, no buffer, a width of 0, or a read of a variable that has no value anywhere.
EFI_STATUS AccessVariableCache(CacheAccess access, VariableCache& cache, uint32_t index,
                               size_t offset, size_t width, void* buffer);
EFI_STATUS WriteVariableCache(VariableCache& cache, uint32_t index, size_t offset,
                              std::span<const uint8_t> bytes);

// Reads from the working cache, or from the standard defaults when asked to or when there is no
// working cache. The language reads as its 16-bit position in gLanguageList.
EFI_STATUS GetVariableValue(uint32_t index, size_t offset, size_t width, void* buffer,
                            bool use_defaults = false);

// Writes to the working cache and raises HOOK_VARIABLE_VALUE_CHANGED. For the language the value
// is a position in gLanguageList, and the store is written at once. For the three orders it is the
// 16-bit entry to move to `offset`. A value that cannot be converted is refused.
EFI_STATUS SetVariableValue(uint32_t index, size_t offset, size_t width, const void* value);

// SetVariableValue() without the write-through, the hook and gValueChanged.
EFI_STATUS SetVariableValueQuiet(uint32_t index, size_t offset, size_t width, const void* value);

// A copy of the working value, cut to `max_size` bytes unless that is 0.
std::vector<uint8_t> CopyVariableCacheEntry(uint32_t index, size_t max_size = 0);

// The working value or, when there is none, the stored one.
std::vector<uint8_t> GetVariableData(uint32_t index);

// Replaces a slot by the stored value, when there is one.
void ReloadCacheEntry(VariableCache& cache, uint32_t index);

// ReloadCacheEntry() on the working cache, which is built first when there is none.
void RefreshVariableCacheEntry(uint32_t index);

// Records what a store of another driver holds, as read from it or sent to it.
void NoteStoredValue(uint32_t index, std::span<const uint8_t> value);

// Records that the store holds `bytes` at `offset`, as a refresh has read; only what a whole read
// or write was recorded for before.
void NoteStoredRange(uint32_t index, size_t offset, std::span<const uint8_t> bytes);

// What NoteStoredValue() or the last load recorded, with what NoteStoredRange() has put into it
// since: for another driver's store, what it last gave or was last sent. Empty when nothing was.
std::span<const uint8_t> LastStoredValue(uint32_t index);

// Records, for each store of the form set `handle` that another driver owns, its working value:
// that driver has just changed NVRAM while it held it, through a callback of its form set. A write
// of such a store that changes NVRAM records what it sent.
void NoteDriverStoredInNvram(EFI_HII_HANDLE handle);

// What was last recorded so for a store; empty when nothing was. A driver can keep a value across
// the reset that follows a save only in NVRAM, and some give back older values after a write, also
// when they have kept the new ones: this tells them from a driver that took a value and dropped it.
std::span<const uint8_t> LastValueKeptInNvram(uint32_t index);

// Whether a save writes the variable: an EFI variable whenever it has a working value; another
// driver's store only when its working value differs from what the store last held.
bool NeedsSaving(uint32_t index);

// Frees the working cache and what was recorded of the stores with it.
void FreeVariableCache();

// Builds the working cache from the stores. Variables that no store holds take their value from
// `fallback`. EFI_NOT_READY when the setup data has no variables.
EFI_STATUS LoadVariableCache(const VariableCache* fallback = nullptr);

// Every variable as its store holds it now.
VariableCache ReadAllSetupVariables();

// The values as last read from the stores. Once setup runs they are read only once, until
// FreeVariableSnapshot().
VariableCache LoadVariableSnapshot();
void FreeVariableSnapshot();
