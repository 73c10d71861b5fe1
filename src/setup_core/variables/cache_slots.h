#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// One variable's value. Other drivers see an array of these through the setup-access protocol.
struct VARIABLE_CACHE_ENTRY {
  uint8_t* data;
  uint64_t size;
};
static_assert(sizeof(VARIABLE_CACHE_ENTRY) == 16);

// A value for every setup variable, by variable index. Copies are deep, and hold their values in
// one block: the caches outlive a boot started from the setup, and a block for each value would
// leave the firmware's free memory strewn with pool pages that they pin.
class VariableCache {
 public:
  constexpr VariableCache() = default;
  VariableCache(const VariableCache& other);
  VariableCache(VariableCache&& other) noexcept;
  VariableCache& operator=(VariableCache other) noexcept;
  ~VariableCache();

  bool loaded() const { return !slots_.empty(); }
  size_t count() const { return slots_.size(); }
  VARIABLE_CACHE_ENTRY* entries() { return slots_.data(); }

  // The slot's own bytes; empty for an empty slot or an index outside the cache.
  std::span<uint8_t> operator[](size_t index);
  std::span<const uint8_t> operator[](size_t index) const;

  // Replaces a slot's value. The slot stays where it is when its size does not change. An index
  // outside the cache is ignored, here and in Grow().
  void Assign(size_t index, std::span<const uint8_t> value);

  // Extends a slot with zeros to at least `size` bytes.
  void Grow(size_t index, size_t size);

  // Drops slots from the end, or adds empty ones.
  void SetCount(size_t count);

  // Frees everything; the cache is no longer loaded.
  void Free() { SetCount(0); }

 private:
  void Replace(size_t index, size_t size, std::span<const uint8_t> start);
  // Frees the slot's bytes unless they lie in `block_`.
  void FreeSlot(size_t index);

  std::vector<VARIABLE_CACHE_ENTRY> slots_;
  // The values of a copy; a slot that changes its size moves out into a block of its own.
  std::unique_ptr<uint8_t[]> block_;
  size_t block_size_ = 0;
};
