#include "platform/heap_arena.h"

#include <algorithm>

// Each chunk is [size | used][payload][size | used]: the tag at both ends lets a freed chunk find
// its neighbour on either side. Chunks tile the arena from its base; sizes are multiples of
// kChunkUnit, so a tag's low bits are free for the used mark.

namespace {

using Tag = size_t;
constexpr size_t kChunkUnit = 16;
constexpr size_t kTagsBytes = 2 * sizeof(Tag);
constexpr Tag kUsed = 1;
// The smallest chunk Allocate hands out: its tags and room for a block of 0 bytes of its own.
constexpr size_t kSmallestChunk = 2 * kChunkUnit;
// A free chunk is split only when the rest is worth a chunk of its own.
constexpr size_t kSmallestRest = 64;
// No block above this can fit in any arena; refusing it first keeps the chunk arithmetic in range.
constexpr size_t kLargestBlock = HeapArena::kMostPages * HeapArena::kPageBytes;

static_assert(HeapArena::kAlignment == sizeof(Tag) && kChunkUnit % HeapArena::kAlignment == 0,
              "a payload starts one tag after a chunk aligned to kChunkUnit");

Tag& TagAt(uintptr_t at) { return *reinterpret_cast<Tag*>(at); }
size_t SizeOf(uintptr_t chunk) { return TagAt(chunk) & ~(kChunkUnit - 1); }
bool IsUsed(uintptr_t chunk) { return (TagAt(chunk) & kUsed) != 0; }

void MarkChunk(uintptr_t chunk, size_t size, bool used) {
  const Tag tag = size | (used ? kUsed : 0);
  TagAt(chunk) = tag;
  TagAt(chunk + size - sizeof(Tag)) = tag;
}

}  // namespace

bool HeapArena::Open(uintptr_t base, size_t pages, GiveBack give_back, void* context) {
  if (!IsUnused() || base == 0 || base % kPageBytes != 0 || pages == 0 || pages > kMostPages ||
      give_back == nullptr) {
    return false;
  }
  const size_t bytes = pages * kPageBytes;
  if (base + bytes < base) return false;
  base_ = base;
  pages_ = pages;
  closed_ = false;
  give_back_ = give_back;
  context_ = context;
  users_.fill(0);
  live_blocks_ = live_bytes_ = peak_bytes_ = refusals_ = 0;
  lowest_free_ = base;
  MarkChunk(base, bytes, false);
  return true;
}

void* HeapArena::Allocate(size_t bytes) {
  if (!IsOpen()) return nullptr;
  if (bytes > kLargestBlock) {
    ++refusals_;
    return nullptr;
  }
  const size_t need = std::max(AlignUp(bytes + kTagsBytes), kSmallestChunk);
  // Not one free chunk lies below lowest_free_; the first free one met is the new lowest.
  uintptr_t lowest_free = 0;
  for (uintptr_t chunk = lowest_free_; chunk < End(); chunk += SizeOf(chunk)) {
    if (IsUsed(chunk)) continue;
    if (lowest_free == 0) lowest_free = chunk;
    const size_t size = SizeOf(chunk);
    if (size < need) continue;
    if (size - need >= kSmallestRest) {
      MarkChunk(chunk, need, true);
      MarkChunk(chunk + need, size - need, false);
    } else {
      MarkChunk(chunk, size, true);
    }
    const size_t taken = SizeOf(chunk);
    lowest_free_ = lowest_free == chunk ? chunk + taken : lowest_free;
    CountUsers(chunk, taken, +1);
    ++live_blocks_;
    live_bytes_ += taken;
    peak_bytes_ = std::max(peak_bytes_, live_bytes_);
    return reinterpret_cast<void*>(chunk + sizeof(Tag));
  }
  ++refusals_;
  return nullptr;
}

void HeapArena::Free(void* block) {
  if (block == nullptr) return;
  uintptr_t chunk = reinterpret_cast<uintptr_t>(block) - sizeof(Tag);
  size_t size = SizeOf(chunk);
  --live_blocks_;
  live_bytes_ -= size;
  if (closed_) {
    // The neighbours' pages may have gone back: only this chunk's tag and the counts are touched.
    TagAt(chunk) = size;
    CountUsers(chunk, size, -1);
    if (live_blocks_ == 0) BecomeUnused();
    return;
  }
  CountUsers(chunk, size, -1);
  if (const uintptr_t next = chunk + size; next < End() && !IsUsed(next)) size += SizeOf(next);
  if (chunk > base_ && (TagAt(chunk - sizeof(Tag)) & kUsed) == 0) {
    const size_t before = TagAt(chunk - sizeof(Tag)) & ~(kChunkUnit - 1);
    chunk -= before;
    size += before;
  }
  MarkChunk(chunk, size, false);
  lowest_free_ = std::min(lowest_free_, chunk);
}

bool HeapArena::Contains(const void* block) const {
  const auto at = reinterpret_cast<uintptr_t>(block);
  if (base_ == 0 || at < base_ || at >= End()) return false;
  // A page given back may hold the firmware's blocks, or another arena's, by now.
  return !closed_ || users_[(at - base_) / kPageBytes] != 0;
}

void HeapArena::Close() {
  if (!IsOpen()) return;
  closed_ = true;
  size_t run = 0;
  for (size_t page = 0; page <= pages_; ++page) {
    if (page < pages_ && users_[page] == 0) {
      ++run;
      continue;
    }
    if (run != 0) give_back_(base_ + (page - run) * kPageBytes, run, context_);
    run = 0;
  }
  if (live_blocks_ == 0) BecomeUnused();
}

size_t HeapArena::AlignUp(size_t bytes) { return (bytes + kChunkUnit - 1) & ~(kChunkUnit - 1); }

void HeapArena::CountUsers(uintptr_t chunk, size_t size, int change) {
  const size_t first = (chunk - base_) / kPageBytes;
  const size_t last = (chunk + size - 1 - base_) / kPageBytes;
  size_t run = 0;
  for (size_t page = first; page <= last + 1; ++page) {
    if (page <= last) {
      users_[page] = static_cast<uint16_t>(users_[page] + change);
      // After the close, a page that no live block touches any more goes back.
      if (closed_ && users_[page] == 0) {
        ++run;
        continue;
      }
    }
    if (run != 0) give_back_(base_ + (page - run) * kPageBytes, run, context_);
    run = 0;
  }
}

void HeapArena::BecomeUnused() {
  base_ = 0;
  pages_ = 0;
  closed_ = false;
  lowest_free_ = 0;
  live_blocks_ = live_bytes_ = 0;
}
