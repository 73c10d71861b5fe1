// Where the heap takes its small blocks from while the graphical setup runs. The firmware's pool
// hands out pages from the top of the memory down, and keeps a page as long as any block in it
// lives: blocks made while the setup runs that outlive its screen would pin pool pages strewn over
// the room that an operating system's loader is then given. So while a ScopedScreenHeap lives,
// small blocks come from an arena of pages of the heap's own, outside the largest free run; what
// must outlive the screen is made under a ScopedKeptHeap, in an arena at the lowest free place;
// and at a boot each arena gives back every page that no live block touches.
//
// Where the heap is the host's, as in the simulator, these do nothing.
#pragma once

#include <cstdint>

enum class HeapPlace : uint8_t {
  kPool,    // The firmware's pool, as outside the setup.
  kScreen,  // What dies with the setup's screen.
  kKept,    // What outlives the screen: the page model, the engine's tables, the caches.
};

// Small blocks made from now on come from `place`, and the place before is returned. kKept is
// taken only where the blocks come from an arena already, that is while the setup runs.
HeapPlace UseHeapPlace(HeapPlace place);
// Puts back the place that UseHeapPlace returned, whatever the place is now: a kept scope that
// holds a pool scope is kept again once the pool scope ends.
void RestoreHeapPlace(HeapPlace place);

// Closes the arenas that the setup opened: each gives back at once every page that no live block
// touches, and the rest as its blocks go. Blocks made after come from fresh arenas.
void CloseSetupHeapArenas();

template <HeapPlace kPlace>
class ScopedHeapPlace {
 public:
  ScopedHeapPlace() : before_(UseHeapPlace(kPlace)) {}
  ~ScopedHeapPlace() { RestoreHeapPlace(before_); }
  ScopedHeapPlace(const ScopedHeapPlace&) = delete;
  ScopedHeapPlace& operator=(const ScopedHeapPlace&) = delete;

 private:
  HeapPlace before_;
};

using ScopedScreenHeap = ScopedHeapPlace<HeapPlace::kScreen>;
using ScopedKeptHeap = ScopedHeapPlace<HeapPlace::kKept>;
using ScopedPoolHeap = ScopedHeapPlace<HeapPlace::kPool>;
