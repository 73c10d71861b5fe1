// malloc and operator new, over the boot-services pool, pages for large blocks, and the setup's
// arenas for small ones (platform/heap_places.h).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <utility>

#include "platform/debug.h"
#include "platform/event.h"
#include "platform/heap_arena.h"
#include "platform/heap_places.h"
#include "platform/pool.h"
#include "platform/uefi/services.h"
#include "support/bytes.h"

namespace {

// Lies just before each block. The pool itself aligns only to 8 bytes and tells no sizes.
struct BlockHeader {
  void* pool_block;  // Or the block of an arena.
  size_t size;
  size_t pages;  // Of a block with pages of its own; 0 for one from the pool or an arena.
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
// The lowest free place for `pages` pages, outside the free run that starts at `passed_over` when
// that is not 0; 0 when the map cannot be read or none fits.
EFI_PHYSICAL_ADDRESS LowestFreePlace(size_t pages, EFI_PHYSICAL_ADDRESS passed_over = 0) {
  struct Search {
    size_t pages;
    EFI_PHYSICAL_ADDRESS passed_over;
    EFI_PHYSICAL_ADDRESS lowest = 0;
  } search{pages, passed_over};
  const auto visit = [](const EFI_MEMORY_DESCRIPTOR& run, void* context) {
    auto& search = *static_cast<Search*>(context);
    if (search.passed_over != 0 && run.PhysicalStart == search.passed_over) return;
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

// The lowest free place for `pages` pages outside the largest free run, which a kernel needs
// whole; 0 when the map cannot be read or none fits.
EFI_PHYSICAL_ADDRESS LowestPlaceBesideLargest(size_t pages) {
  struct Largest {
    EFI_PHYSICAL_ADDRESS at = 0;
    uint64_t pages = 0;
  } largest;
  const auto visit = [](const EFI_MEMORY_DESCRIPTOR& run, void* context) {
    auto& largest = *static_cast<Largest*>(context);
    if (run.NumberOfPages > largest.pages) largest = {run.PhysicalStart, run.NumberOfPages};
  };
  if (!VisitFreeMemory(visit, &largest) || largest.pages == 0) return 0;
  return LowestFreePlace(pages, largest.at);
}

EFI_PHYSICAL_ADDRESS LowestPlace(size_t pages) { return LowestFreePlace(pages); }

// The setup's arenas. The screen's lies at the foot of a run beside the largest, where the POST's
// pool pages already strew the memory; what outlives the screen lies lowest of all, out of the way
// of both the kernel and its file. Measured: the screen's blocks peak at 5.9 to 6.7 MiB, what
// outlives it at 1.6 MiB; a block that finds no room comes from the pool.
struct ArenaKind {
  const char* name;
  size_t pages;
  EFI_PHYSICAL_ADDRESS (*place)(size_t pages);
};
constexpr ArenaKind kScreenArena = {"screen", (size_t{8} << 20) / EFI_PAGE_SIZE,
                                    LowestPlaceBesideLargest};
constexpr ArenaKind kKeptArena = {"kept", (size_t{3} << 20) / EFI_PAGE_SIZE, LowestPlace};
static_assert(kScreenArena.pages <= HeapArena::kMostPages);

// A closed arena keeps its slot until its last block is freed; the slots beyond the two open
// arenas are for those, after a boot that returned. The screen's arena goes back whole at each
// boot, and the kept one keeps a few blocks: so the last free slot is left to the screen's, which
// then never runs out of one.
constexpr size_t kArenaSlots = 8;
HeapArena gArenas[kArenaSlots];
size_t gPagesGivenBack[kArenaSlots];

// What the heap knows of the arena of one kind that is in use now.
struct OpenArena {
  const ArenaKind& kind;
  HeapArena* arena = nullptr;
  bool tried = false;  // Until the close: where none could be had, nor is it sought again.
  bool told_full = false;
};
OpenArena gScreenArena{kScreenArena};
OpenArena gKeptArena{kKeptArena};

HeapPlace gPlace = HeapPlace::kPool;

// The pool guards itself against the callbacks that an interrupt may run; an arena is guarded
// so while it hands out, takes back or gives back.
constexpr EFI_TPL kArenaTpl = TPL_NOTIFY;

constexpr size_t kBytesPerKiB = 1024;
constexpr size_t kKiBPerPage = EFI_PAGE_SIZE / kBytesPerKiB;

void GiveBackPages(uintptr_t start, size_t pages, void* context) {
  gBS->FreePages(start, pages);
  *static_cast<size_t*>(context) += pages;
}

// What the heap logs itself comes from the pool, and not from the arena it tells of.
template <typename... Arguments>
void LogFromPool(std::string_view format, const Arguments&... arguments) {
  const HeapPlace place = std::exchange(gPlace, HeapPlace::kPool);
  DebugPrint(format, arguments...);
  gPlace = place;
}

HeapArena* OpenArenaOf(OpenArena& open) {
  if (open.tried) return open.arena;
  open.tried = true;
  const auto unused = [](const HeapArena& arena) { return arena.IsUnused(); };
  HeapArena* const slot = std::find_if(std::begin(gArenas), std::end(gArenas), unused);
  const bool last_slot = std::count_if(std::begin(gArenas), std::end(gArenas), unused) == 1;
  if (slot == std::end(gArenas) || (last_slot && &open.kind == &kKeptArena)) {
    LogFromPool("heap arena for the %a: no free slot, its blocks come from the pool\n",
                open.kind.name);
    return nullptr;
  }
  EFI_PHYSICAL_ADDRESS address = open.kind.place(open.kind.pages);
  if (address == 0 || EFI_ERROR(gBS->AllocatePages(AllocateAddress, EfiBootServicesData,
                                                   open.kind.pages, &address))) {
    LogFromPool("heap arena for the %a: no room for %u KiB, its blocks come from the pool\n",
                open.kind.name, open.kind.pages * kKiBPerPage);
    return nullptr;
  }
  size_t& given_back = gPagesGivenBack[slot - std::begin(gArenas)];
  given_back = 0;
  if (!slot->Open(address, open.kind.pages, GiveBackPages, &given_back)) {
    gBS->FreePages(address, open.kind.pages);
    return nullptr;
  }
  open.arena = slot;
  return slot;
}

// A small block from the arena of the place in use, or null for one from the pool.
void* AllocateInArena(size_t total) {
  if (gPlace == HeapPlace::kPool) return nullptr;
  OpenArena& open = gPlace == HeapPlace::kKept ? gKeptArena : gScreenArena;
  const ScopedTpl guarded(kArenaTpl);
  HeapArena* const arena = OpenArenaOf(open);
  if (!arena) return nullptr;
  void* const block = arena->Allocate(total);
  if (!block && !std::exchange(open.told_full, true)) {
    LogFromPool("heap arena at %x for the %a full: its blocks come from the pool\n", arena->Base(),
                open.kind.name);
  }
  return block;
}

void CloseArena(OpenArena& open) {
  HeapArena* const arena = std::exchange(open.arena, nullptr);
  open.tried = false;
  open.told_full = false;
  if (!arena) return;
  const uintptr_t base = arena->Base();
  const size_t& given_back = gPagesGivenBack[arena - std::begin(gArenas)];
  const size_t before = given_back;
  arena->Close();
  LogFromPool(
      "heap arena at %x for the %a closed: %u of %u KiB given back, %u blocks of %u KiB live "
      "(peak %u KiB, %u blocks from the pool)\n",
      base, open.kind.name, (given_back - before) * kKiBPerPage, open.kind.pages * kKiBPerPage,
      arena->LiveBlocks(), arena->LiveBytes() / kBytesPerKiB, arena->PeakBytes() / kBytesPerKiB,
      arena->Refusals());
}

HeapArena* ArenaHolding(const void* block) {
  for (HeapArena& arena : gArenas) {
    if (arena.Contains(block)) return &arena;
  }
  return nullptr;
}

void* Allocate(size_t size, size_t alignment) {
  size_t total = 0;
  if (__builtin_add_overflow(size, sizeof(BlockHeader) + alignment, &total)) return nullptr;
  size_t pages = 0;
  void* pool_block =
      total >= kOwnPagesFrom ? AllocateOwnPages(total, pages) : AllocateInArena(total);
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
  } else if (HeapArena* arena = ArenaHolding(header.pool_block)) {
    const ScopedTpl guarded(kArenaTpl);
    arena->Free(header.pool_block);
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

HeapPlace UseHeapPlace(HeapPlace place) {
  const HeapPlace before = gPlace;
  if (place != HeapPlace::kKept || before != HeapPlace::kPool) gPlace = place;
  return before;
}

void RestoreHeapPlace(HeapPlace place) { gPlace = place; }

void CloseSetupHeapArenas() {
  const ScopedTpl guarded(kArenaTpl);
  CloseArena(gScreenArena);
  CloseArena(gKeptArena);
}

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
