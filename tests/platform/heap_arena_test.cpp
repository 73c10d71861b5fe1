#include "platform/heap_arena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <vector>

namespace {

constexpr size_t kPage = HeapArena::kPageBytes;
constexpr uint8_t kPoison = 0xDD;

// A page-aligned buffer of pages, an arena over it, and a record of what the arena gives back.
// Given-back pages are poisoned, as the firmware may reuse them at once; each live block holds a
// pattern of its own, checked before it is freed.
class ArenaBench {
 public:
  explicit ArenaBench(size_t pages)
      : pages_(pages),
        memory_(static_cast<uint8_t*>(std::aligned_alloc(kPage, pages * kPage))),
        given_back_(pages) {
    std::memset(memory_, 0, pages * kPage);
  }
  ~ArenaBench() { std::free(memory_); }

  bool Open() { return arena.Open(Base(), pages_, &Record, this); }
  uintptr_t Base() const { return reinterpret_cast<uintptr_t>(memory_); }

  void* Allocate(size_t bytes) {
    auto* block = static_cast<uint8_t*>(arena.Allocate(bytes));
    if (block == nullptr) return nullptr;
    const auto pattern = static_cast<uint8_t>(++made_ * 37 + 1);
    std::memset(block, pattern, bytes);
    live_[block] = {bytes, pattern};
    return block;
  }
  void Free(void* block) {
    ExpectIntact(block);
    live_.erase(static_cast<uint8_t*>(block));
    arena.Free(block);
  }
  void FreeAll() {
    while (!live_.empty()) Free(live_.begin()->first);
  }

  void ExpectIntact(const void* block) const {
    const auto& [bytes, pattern] = live_.at(static_cast<uint8_t*>(const_cast<void*>(block)));
    const auto* at = static_cast<const uint8_t*>(block);
    EXPECT_EQ(std::count(at, at + bytes, pattern), static_cast<ptrdiff_t>(bytes))
        << "block at +" << (at - memory_) << " of " << bytes << " bytes";
  }
  void ExpectAllIntact() const {
    for (const auto& [block, _] : live_) ExpectIntact(block);
  }

  // The pages that live chunks touch, tags included: each chunk runs from one tag before its
  // block, as long as its tags say, and they must agree and fit the block.
  std::vector<bool> TouchedPages() const {
    std::vector<bool> touched(pages_);
    for (const auto& [block, entry] : live_) {
      size_t tag = 0;
      std::memcpy(&tag, block - sizeof tag, sizeof tag);
      const size_t size = tag & ~size_t{15};
      size_t end_tag = 0;
      std::memcpy(&end_tag, block - sizeof tag + size - sizeof tag, sizeof tag);
      EXPECT_EQ(tag, end_tag);
      EXPECT_GE(size, entry.bytes + 2 * sizeof tag);
      const size_t first = (block - sizeof tag - memory_) / kPage;
      const size_t last = (block - sizeof tag + size - 1 - memory_) / kPage;
      for (size_t page = first; page <= last; ++page) touched[page] = true;
    }
    return touched;
  }

  // After the close: every page that no live chunk touches has gone back exactly once, and none
  // that one touches; before it, none.
  void ExpectGivenBackMatchesModel(bool closed) const {
    const std::vector<bool> touched = TouchedPages();
    for (size_t page = 0; page < pages_; ++page) {
      const int expected = closed && !touched[page] ? 1 : 0;
      ASSERT_EQ(given_back_[page], expected) << "page " << page;
    }
  }
  // Nothing writes to a page once it has gone back.
  void ExpectGivenBackUntouched() const {
    for (size_t page = 0; page < pages_; ++page) {
      if (given_back_[page] == 0) continue;
      const uint8_t* at = memory_ + page * kPage;
      ASSERT_EQ(std::count(at, at + kPage, kPoison), static_cast<ptrdiff_t>(kPage))
          << "page " << page;
    }
  }

  size_t LiveCount() const { return live_.size(); }
  uint8_t* LiveAt(size_t index) const { return std::next(live_.begin(), index)->first; }
  const std::vector<int>& GivenBack() const { return given_back_; }
  size_t Runs() const { return runs_; }

  HeapArena arena;

 private:
  struct Live {
    size_t bytes;
    uint8_t pattern;
  };

  static void Record(uintptr_t start, size_t pages, void* context) {
    auto& bench = *static_cast<ArenaBench*>(context);
    ASSERT_EQ((start - bench.Base()) % kPage, 0u);
    ASSERT_GT(pages, 0u);
    const size_t first = (start - bench.Base()) / kPage;
    ASSERT_LE(first + pages, bench.pages_);
    for (size_t page = first; page < first + pages; ++page) ++bench.given_back_[page];
    std::memset(reinterpret_cast<void*>(start), kPoison, pages * kPage);
    ++bench.runs_;
  }

  size_t pages_;
  uint8_t* memory_;
  std::vector<int> given_back_;
  size_t runs_ = 0;
  size_t made_ = 0;
  std::map<uint8_t*, Live> live_;
};

TEST(HeapArena, BlocksAreDistinctAlignedInsideAndKeepTheirBytes) {
  ArenaBench bench(16);
  EXPECT_FALSE(bench.arena.Contains(reinterpret_cast<void*>(bench.Base())));
  ASSERT_TRUE(bench.Open());
  const size_t sizes[] = {0, 1, 7, 8, 15, 16, 17, 0, 100, 4000, 4096, 5000, 24, 0, 40, 63};
  std::vector<std::pair<uintptr_t, size_t>> blocks;
  for (const size_t bytes : sizes) {
    void* block = bench.Allocate(bytes);
    ASSERT_NE(block, nullptr) << bytes;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % HeapArena::kAlignment, 0u);
    EXPECT_TRUE(bench.arena.Contains(block));
    if (bytes != 0) EXPECT_TRUE(bench.arena.Contains(static_cast<uint8_t*>(block) + bytes - 1));
    blocks.emplace_back(reinterpret_cast<uintptr_t>(block), std::max<size_t>(bytes, 1));
  }
  std::sort(blocks.begin(), blocks.end());
  for (size_t i = 1; i < blocks.size(); ++i) {
    EXPECT_GE(blocks[i].first, blocks[i - 1].first + blocks[i - 1].second) << i;
  }
  bench.ExpectAllIntact();
  EXPECT_EQ(bench.arena.LiveBlocks(), std::size(sizes));
  EXPECT_EQ(bench.arena.LiveBytes(), bench.arena.PeakBytes());
  EXPECT_FALSE(bench.arena.Contains(reinterpret_cast<void*>(bench.Base() - 1)));
  EXPECT_FALSE(bench.arena.Contains(reinterpret_cast<void*>(bench.Base() + 16 * kPage)));
  EXPECT_TRUE(bench.arena.Contains(reinterpret_cast<void*>(bench.Base() + 16 * kPage - 1)));
}

TEST(HeapArena, AFullArenaRefusesAndCountsIt) {
  ArenaBench bench(4);
  ASSERT_TRUE(bench.Open());
  // Sizes whose chunk arithmetic would overflow, or that no arena can hold, refused with room left.
  for (const size_t bytes : {SIZE_MAX, SIZE_MAX - 15, HeapArena::kMostPages * kPage + 1}) {
    EXPECT_EQ(bench.arena.Allocate(bytes), nullptr) << bytes;
  }
  EXPECT_EQ(bench.arena.Refusals(), 3u);
  EXPECT_EQ(bench.arena.LiveBlocks(), 0u);
  while (bench.Allocate(1000) != nullptr) {
  }
  EXPECT_EQ(bench.arena.Refusals(), 4u);
  EXPECT_GE(bench.arena.LiveBlocks(), 15u);
  bench.ExpectAllIntact();
  bench.FreeAll();
  EXPECT_EQ(bench.arena.LiveBytes(), 0u);
  EXPECT_NE(bench.Allocate(4 * kPage - 16), nullptr) << "the whole arena is one free run again";
}

// Three neighbours freed in each order leave one free run where a block of their joint size fits.
TEST(HeapArena, FreedNeighboursJoinWhateverTheOrder) {
  constexpr size_t kBytes = 2000;
  std::array<size_t, 3> order = {0, 1, 2};
  do {
    ArenaBench bench(8);
    ASSERT_TRUE(bench.Open());
    void* neighbours[3];
    for (void*& block : neighbours) block = bench.Allocate(kBytes);
    while (bench.Allocate(kBytes) != nullptr) {
    }
    const auto first = reinterpret_cast<uintptr_t>(neighbours[0]);
    const size_t joint = reinterpret_cast<uintptr_t>(neighbours[2]) - first + kBytes;
    for (const size_t index : order) bench.Free(neighbours[index]);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(bench.Allocate(joint)), first)
        << order[0] << order[1] << order[2];
    bench.ExpectAllIntact();
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST(HeapArena, OpenRefusesAndTakesNothing) {
  ArenaBench bench(HeapArena::kMostPages + 1);
  const uintptr_t base = bench.Base();
  const auto record = [](uintptr_t, size_t, void*) {};
  const struct {
    uintptr_t base;
    size_t pages;
    HeapArena::GiveBack give_back;
  } cases[] = {
      {base + 8, 1, record}, {0, 1, record},
      {base, 0, record},     {base, HeapArena::kMostPages + 1, record},
      {base, 1, nullptr},
  };
  HeapArena arena;
  for (const auto& refused : cases) {
    EXPECT_FALSE(arena.Open(refused.base, refused.pages, refused.give_back, nullptr));
    EXPECT_TRUE(arena.IsUnused());
    EXPECT_EQ(arena.Allocate(8), nullptr);
  }
  EXPECT_EQ(arena.Refusals(), 0u) << "only an open arena counts refusals";

  ASSERT_TRUE(arena.Open(base, HeapArena::kMostPages, record, nullptr));
  EXPECT_FALSE(arena.Open(base + kPage, 1, record, nullptr)) << "open";
  void* block = arena.Allocate(HeapArena::kMostPages * kPage - 16);
  ASSERT_NE(block, nullptr) << "the largest block fills the largest arena";
  arena.Close();
  EXPECT_FALSE(arena.Open(base, 1, record, nullptr)) << "closed with a live block";
  EXPECT_EQ(arena.Base(), base);
  arena.Free(block);
  EXPECT_TRUE(arena.IsUnused());
  EXPECT_TRUE(arena.Open(base, 1, record, nullptr));
}

TEST(HeapArena, CloseWithNothingLiveGivesBackTheWholeRunOnce) {
  ArenaBench bench(32);
  ASSERT_TRUE(bench.Open());
  for (const size_t bytes : {10, 5000, 70000, 0}) bench.Allocate(bytes);
  const size_t peak = bench.arena.PeakBytes();
  EXPECT_EQ(bench.arena.Allocate(32 * kPage), nullptr);
  bench.FreeAll();
  bench.arena.Close();
  EXPECT_EQ(bench.Runs(), 1u);
  bench.ExpectGivenBackMatchesModel(true);
  EXPECT_TRUE(bench.arena.IsUnused());
  EXPECT_FALSE(bench.arena.IsOpen());
  EXPECT_EQ(bench.arena.Pages(), 0u);
  EXPECT_EQ(bench.arena.PeakBytes(), peak) << "readable for the log after the close";
  EXPECT_EQ(bench.arena.Refusals(), 1u);
  EXPECT_FALSE(bench.arena.Contains(reinterpret_cast<void*>(bench.Base())));
  EXPECT_EQ(bench.arena.Allocate(8), nullptr);

  ASSERT_TRUE(bench.Open()) << "open again";
  EXPECT_EQ(bench.arena.PeakBytes(), 0u);
  EXPECT_EQ(bench.arena.Refusals(), 0u);
  EXPECT_NE(bench.Allocate(32 * kPage - 16), nullptr);
}

// What outlives the close pins only its own pages; each of the rest goes back once, as soon as
// nothing touches it, and never under a live block.
TEST(HeapArena, CloseWithLiveBlocksGivesBackOnlyWhatNoneTouches) {
  ArenaBench bench(16);
  ASSERT_TRUE(bench.Open());
  std::vector<void*> blocks;
  while (void* block = bench.Allocate(3000)) blocks.push_back(block);
  // Keeps every fourth one, and one block over the joint room of three, which spans a whole page.
  for (size_t index = 0; index < blocks.size(); ++index) {
    if (index % 4 != 0) bench.Free(blocks[index]);
  }
  ASSERT_NE(bench.Allocate(9000), nullptr);
  bench.arena.Close();
  EXPECT_FALSE(bench.arena.IsOpen());
  EXPECT_FALSE(bench.arena.IsUnused());
  EXPECT_EQ(bench.arena.Allocate(8), nullptr);
  bench.ExpectGivenBackMatchesModel(true);
  ASSERT_GT(bench.Runs(), 0u);
  bench.ExpectAllIntact();
  while (bench.LiveCount() != 0) {
    bench.Free(bench.LiveAt(bench.LiveCount() / 2));
    bench.ExpectGivenBackMatchesModel(true);
    bench.ExpectAllIntact();
    bench.ExpectGivenBackUntouched();
  }
  EXPECT_TRUE(bench.arena.IsUnused());
  EXPECT_TRUE(bench.Open());
}

// A page that has gone back may soon be the firmware's, or another arena's: after the close only
// the pages that live blocks still hold are the arena's, or a block found there would be freed
// into the wrong hands.
TEST(HeapArena, AfterTheCloseOnlyHeldPagesAreItsOwn) {
  ArenaBench bench(8);
  ASSERT_TRUE(bench.Open());
  auto* const kept = static_cast<uint8_t*>(bench.Allocate(100));
  auto* const spanning = static_cast<uint8_t*>(bench.Allocate(2 * kPage));
  bench.arena.Close();
  ASSERT_EQ(bench.GivenBack()[0] + bench.GivenBack()[1] + bench.GivenBack()[2], 0);
  const auto at = [&](size_t page) { return reinterpret_cast<void*>(bench.Base() + page * kPage); };
  EXPECT_TRUE(bench.arena.Contains(kept));
  EXPECT_TRUE(bench.arena.Contains(spanning + 2 * kPage - 1));
  EXPECT_TRUE(bench.arena.Contains(at(1)));
  for (const size_t page : {3, 5, 7}) EXPECT_FALSE(bench.arena.Contains(at(page))) << page;
  bench.Free(spanning);
  EXPECT_FALSE(bench.arena.Contains(at(1)));
  EXPECT_FALSE(bench.arena.Contains(at(2)));
  EXPECT_TRUE(bench.arena.Contains(kept));
  bench.Free(kept);
  EXPECT_FALSE(bench.arena.Contains(at(0)));
}

// Mixed blocks of 0 to 64 KiB, made and freed at random, with the close at a random step; the
// invariants hold after every step.
TEST(HeapArena, KeepsItsPromisesUnderRandomUse) {
  constexpr size_t kPages = 256;
  constexpr int kSteps = 3000;
  for (const uint32_t seed : {1u, 42u, 2026u, 0xC0FFEEu}) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    ArenaBench bench(kPages);
    ASSERT_TRUE(bench.Open());
    const int close_at = std::uniform_int_distribution<int>(kSteps / 4, kSteps - 1)(random);
    size_t refusals = 0;
    for (int step = 0; step < kSteps; ++step) {
      const bool closed = step >= close_at;
      if (step == close_at) {
        bench.arena.Close();
        bench.ExpectAllIntact();
      }
      const bool allocate = !closed && (bench.LiveCount() == 0 || random() % 5 < 3);
      if (allocate) {
        // Most blocks are small, as a screen's are.
        const size_t limit = random() % 8 == 0 ? 64 * 1024 : 256;
        const size_t bytes = std::uniform_int_distribution<size_t>(0, limit)(random);
        if (bench.Allocate(bytes) == nullptr) ++refusals;
      } else if (bench.LiveCount() != 0) {
        bench.Free(bench.LiveAt(random() % bench.LiveCount()));
      } else if (closed) {
        break;
      }
      if (closed && bench.LiveCount() != 0) EXPECT_EQ(bench.arena.Allocate(16), nullptr);
      ASSERT_EQ(bench.arena.Refusals(), refusals);
      ASSERT_EQ(bench.arena.IsUnused(), closed && bench.LiveCount() == 0);
      ASSERT_EQ(bench.arena.LiveBlocks(), bench.LiveCount());
      ASSERT_NO_FATAL_FAILURE(bench.ExpectGivenBackMatchesModel(closed));
      if (step % 100 == 0) ASSERT_NO_FATAL_FAILURE(bench.ExpectGivenBackUntouched());
    }
    bench.FreeAll();
    EXPECT_TRUE(bench.arena.IsUnused());
    EXPECT_EQ(std::count(bench.GivenBack().begin(), bench.GivenBack().end(), 1),
              static_cast<ptrdiff_t>(kPages));
    bench.ExpectGivenBackUntouched();
  }
}

}  // namespace
