#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// One variable's value. Other drivers see an array of these through the setup-access protocol.
struct VARIABLE_CACHE_ENTRY {
  uint8_t* data;
  uint64_t size;
};
static_assert(sizeof(VARIABLE_CACHE_ENTRY) == 16);

// A value for every setup variable, by variable index. Copies are deep.
class VariableCache {
 public:
  constexpr VariableCache() = default;
  VariableCache(const VariableCache& other);
  VariableCache(VariableCache&& other) noexcept = default;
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

  std::vector<VARIABLE_CACHE_ENTRY> slots_;
};
