// malloc and operator new, over the boot-services pool, and pages for large blocks.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/pool.h"
#include "platform/uefi/services.h"
#include "support/bytes.h"

namespace {

// Lies just before each block. The pool itself aligns only to 8 bytes and tells no sizes.
struct BlockHeader {
  void* pool_block;
  size_t size;
  size_t pages;  // Of a block with pages of its own; 0 for one from the pool.
};

BlockHeader& HeaderOf(void* block) { return static_cast<BlockHeader*>(block)[-1]; }

// From this size on a block gets pages of its own, from the lowest free memory that holds them.
// The firmware hands out memory from the top down, and the pool's pages lie at the top, where they
// stay as long as blocks in them do. A large block there would lie above the pool pages allocated
// while it lives, and once freed leave them strewn below the room that it held: the free memory
// that an operating system's loader is given would be cut into pieces, where a Linux kernel needs
// one run of 64 MiB.
constexpr size_t kOwnPagesFrom = size_t{1} << 20;
// Below lie what the machine's start-up and a kernel's real-mode start use.
constexpr EFI_PHYSICAL_ADDRESS kLowestPlace = 1 << 20;
// The lowest free place for `pages` pages; 0 when the map cannot be read or none fits.
EFI_PHYSICAL_ADDRESS LowestFreePlace(size_t pages) {
  struct Search {
    size_t pages;
    EFI_PHYSICAL_ADDRESS lowest = 0;
  } search{pages};
  const auto visit = [](const EFI_MEMORY_DESCRIPTOR& run, void* context) {
    auto& search = *static_cast<Search*>(context);
    const EFI_PHYSICAL_ADDRESS start = std::max(run.PhysicalStart, kLowestPlace);
    const EFI_PHYSICAL_ADDRESS end = run.PhysicalStart + run.NumberOfPages * EFI_PAGE_SIZE;
    if (end > start && (end - start) / EFI_PAGE_SIZE >= search.pages &&
        (search.lowest == 0 || start < search.lowest)) {
      search.lowest = start;
    }
  };
  return VisitFreeMemory(visit, &search) ? search.lowest : 0;
}

// Pages of their own at the lowest place that holds them, or nothing.
void* AllocateOwnPages(size_t total, size_t& pages) {
  pages = EFI_SIZE_TO_PAGES(total);
  EFI_PHYSICAL_ADDRESS address = LowestFreePlace(pages);
  if (address == 0 ||
      EFI_ERROR(gBS->AllocatePages(AllocateAddress, EfiBootServicesData, pages, &address))) {
    pages = 0;
    return nullptr;
  }
  return reinterpret_cast<void*>(address);
}

void* Allocate(size_t size, size_t alignment) {
  size_t total = 0;
  if (__builtin_add_overflow(size, sizeof(BlockHeader) + alignment, &total)) return nullptr;
  size_t pages = 0;
  void* pool_block = total >= kOwnPagesFrom ? AllocateOwnPages(total, pages) : nullptr;
  if (!pool_block && EFI_ERROR(gBS->AllocatePool(EfiBootServicesData, total, &pool_block))) {
    return nullptr;
  }
  const uintptr_t earliest = reinterpret_cast<uintptr_t>(pool_block) + sizeof(BlockHeader);
  void* block = reinterpret_cast<void*>(AlignUp(earliest, alignment));
  HeaderOf(block) = {pool_block, size, pages};
  return block;
}

void* AllocateOrAbort(size_t size, size_t alignment) {
  void* block = Allocate(size, alignment);
  if (!block) {
    std::fprintf(stderr, "no memory for %zu bytes\n", size);
    std::abort();
  }
  return block;
}

constexpr size_t kDefaultAlignment = alignof(std::max_align_t);

}  // namespace

extern "C" {

void* malloc(size_t size) noexcept { return Allocate(size, kDefaultAlignment); }

void free(void* block) noexcept {
  if (!block) return;
  const BlockHeader& header = HeaderOf(block);
  if (header.pages) {
    gBS->FreePages(reinterpret_cast<EFI_PHYSICAL_ADDRESS>(header.pool_block), header.pages);
  } else {
    gBS->FreePool(header.pool_block);
  }
}

void* calloc(size_t count, size_t size) noexcept {
  size_t total = 0;
  if (__builtin_mul_overflow(count, size, &total)) return nullptr;
  void* block = Allocate(total, kDefaultAlignment);
  return block ? std::memset(block, 0, total) : nullptr;
}

void* realloc(void* block, size_t size) noexcept {
  void* resized = Allocate(size, kDefaultAlignment);
  if (resized && block) {
    std::memcpy(resized, block, std::min(size, HeaderOf(block).size));
    free(block);
  }
  return resized;
}

}  // extern "C"

const std::nothrow_t std::nothrow{};

void* operator new(size_t size) { return AllocateOrAbort(size, kDefaultAlignment); }
void* operator new[](size_t size) { return AllocateOrAbort(size, kDefaultAlignment); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return malloc(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return malloc(size); }
void* operator new(size_t size, std::align_val_t alignment) {
  return AllocateOrAbort(size, static_cast<size_t>(alignment));
}

void operator delete(void* block) noexcept { free(block); }
void operator delete[](void* block) noexcept { free(block); }
void operator delete(void* block, size_t) noexcept { free(block); }
void operator delete[](void* block, size_t) noexcept { free(block); }
void operator delete(void* block, std::align_val_t) noexcept { free(block); }
void operator delete(void* block, size_t, std::align_val_t) noexcept { free(block); }
