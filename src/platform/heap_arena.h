// A run of pages of the heap's own from which small blocks are handed out, first fit, in place of
// the firmware's pool, and which goes back to the firmware page by page. Blocks that die together
// are made in one arena: once they are freed, their pages go back whole, where blocks strewn over
// the pool's pages would each pin a page of it. The arena knows nothing of the firmware: what it
// gives back it hands to a function of the caller's.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class HeapArena {
 public:
  static constexpr size_t kPageBytes = 4096;
  static constexpr size_t kMostPages = 2048;  // 8 MiB.
  // Every block is aligned so, as the firmware's pool aligns its blocks.
  static constexpr size_t kAlignment = 8;
  // Told of each run of whole pages that the arena hands back: its start and its pages.
  using GiveBack = void (*)(uintptr_t start, size_t pages, void* context);

  HeapArena() = default;
  HeapArena(const HeapArena&) = delete;
  HeapArena& operator=(const HeapArena&) = delete;

  // Takes the `pages` pages from `base`, which is page-aligned, to hand out. False, with nothing
  // taken, when the arena is in use (not yet wholly given back), `base` is not page-aligned, or
  // `pages` is 0 or above kMostPages.
  bool Open(uintptr_t base, size_t pages, GiveBack give_back, void* context);

  // A block of `bytes`, or null when the arena is not open or no free run holds it.
  void* Allocate(size_t bytes);
  // `block` is one that Allocate of this arena returned. After the close, the pages that no
  // other live block touches go back at once.
  void Free(void* block);
  bool Contains(const void* block) const;

  // Takes no block from now on, and gives back every page that no live block touches: all of the
  // arena when none lives. The arena can be opened again once its last block is freed.
  void Close();

  bool IsOpen() const { return base_ != 0 && !closed_; }
  // True before the first open, and once everything has gone back.
  bool IsUnused() const { return base_ == 0; }
  uintptr_t Base() const { return base_; }
  size_t Pages() const { return pages_; }
  size_t LiveBlocks() const { return live_blocks_; }
  // With each block's bookkeeping.
  size_t LiveBytes() const { return live_bytes_; }
  size_t PeakBytes() const { return peak_bytes_; }
  // Calls of Allocate that found no room while the arena was open.
  size_t Refusals() const { return refusals_; }

 private:
  uintptr_t base_ = 0;
  size_t pages_ = 0;
  bool closed_ = false;
  GiveBack give_back_ = nullptr;
  void* context_ = nullptr;
  // How many live blocks touch each page, their bookkeeping included.
  std::array<uint16_t, kMostPages> users_{};
  size_t live_blocks_ = 0;
  size_t live_bytes_ = 0;
  size_t peak_bytes_ = 0;
  size_t refusals_ = 0;
};
