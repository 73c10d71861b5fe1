// Boot-services pool memory, for blocks that pass between this image and the firmware. Memory that
// stays inside the image belongs in standard containers.
#pragma once

#include <memory>
#include <string_view>

#include "platform/uefi/services.h"
#include "support/bytes.h"

// Null when there is no memory.
void* AllocateZeroPool(size_t size);
void* AllocateCopyPool(ConstByteSpan bytes);
// A copy of the text with its terminator, for handing to the firmware.
char16_t* DuplicateWideString(std::u16string_view text);

// Does nothing with null.
void FreePool(const void* block);

// Calls `visit` with each run of free memory in the firmware's map, in the map's order, and
// `context`; false, with no call, when the firmware gives no map. The map is read into a pool
// block of its own, which is given back before this returns.
bool VisitFreeMemory(void (*visit)(const EFI_MEMORY_DESCRIPTOR& run, void* context), void* context);

// Whether `count` elements of `size` bytes could be had now, in one block. Large sizes are looked
// up in the firmware's map of free memory where it gives one. A size that comes from outside is
// asked about before anything of that size is made: a failed `new` halts the machine.
bool HasRoomFor(size_t count, size_t size = 1);

template <typename T>
void FreePoolAndClear(T*& block) {
  FreePool(block);
  block = nullptr;
}

struct PoolDeleter {
  void operator()(const void* block) const { FreePool(block); }
};

// Owns a pool block. No destructor runs for its contents.
template <typename T>
using PoolPtr = std::unique_ptr<T, PoolDeleter>;
