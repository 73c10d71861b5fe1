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
  // taken, when the arena is in use (not yet wholly given back), `base` is 0 or not page-aligned,
  // `pages` is 0 or above kMostPages (or the run would wrap the address space), or `give_back`
  // is null.
  bool Open(uintptr_t base, size_t pages, GiveBack give_back, void* context);

  // A block of `bytes`, or null when the arena is not open or no free run holds it. A block of 0
  // bytes is a block of its own, distinct from every other.
  void* Allocate(size_t bytes);
  // `block` is one that Allocate of this arena returned, or null (nothing happens). After the
  // close, the block's pages that no other live block touches go back at once, adjacent ones as
  // one run, and nothing else of the arena is read or written: its neighbours may be gone.
  void Free(void* block);
  // Whether `block` lies in the arena's pages: after the close, in one that a live block still
  // holds, since those given back may be anyone's by then.
  bool Contains(const void* block) const;

  // Takes no block from now on, and gives back every page that no live block touches, in maximal
  // runs: all of the arena when none lives. Each page goes back exactly once over the arena's
  // life. The arena can be opened again once its last block is freed.
  void Close();

  bool IsOpen() const { return base_ != 0 && !closed_; }
  // True before the first open, and once everything has gone back. Then Base, Pages, LiveBlocks
  // and LiveBytes are 0, while PeakBytes and Refusals still tell of the last opening until the
  // next Open.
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
  uintptr_t End() const { return base_ + pages_ * kPageBytes; }
  static size_t AlignUp(size_t bytes);
  // Adds `change` to the users of each page that the chunk touches; after the close, gives back
  // those that drop to 0.
  void CountUsers(uintptr_t chunk, size_t size, int change);
  void BecomeUnused();

  uintptr_t base_ = 0;
  size_t pages_ = 0;
  bool closed_ = false;
  GiveBack give_back_ = nullptr;
  void* context_ = nullptr;
  // How many live blocks touch each page, their bookkeeping included.
  std::array<uint16_t, kMostPages> users_{};
  // No free chunk starts below it.
  uintptr_t lowest_free_ = 0;
  size_t live_blocks_ = 0;
  size_t live_bytes_ = 0;
  size_t peak_bytes_ = 0;
  size_t refusals_ = 0;
};
