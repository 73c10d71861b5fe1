// Views of objects and texts as plain bytes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

using Bytes = std::vector<uint8_t>;
using ByteSpan = std::span<uint8_t>;
using ConstByteSpan = std::span<const uint8_t>;

// The bytes at `offset`, at most `width` of them; empty from the end on.
inline ConstByteSpan ClampedRange(ConstByteSpan bytes, size_t offset, size_t width) {
  if (offset >= bytes.size()) return {};
  return bytes.subspan(offset, std::min(width, bytes.size() - offset));
}

// The bytes of one record.
template <typename T>
ConstByteSpan BytesOf(const T& object) {
  static_assert(std::is_trivially_copyable_v<T>);
  return {reinterpret_cast<const uint8_t*>(&object), sizeof(T)};
}

template <typename T>
ByteSpan WritableBytesOf(T& object) {
  static_assert(std::is_trivially_copyable_v<T>);
  return {reinterpret_cast<uint8_t*>(&object), sizeof(T)};
}

// The bytes of the elements of a vector, span or string, without any terminator.
template <typename Container>
ConstByteSpan ElementBytes(const Container& elements) {
  return {reinterpret_cast<const uint8_t*>(elements.data()),
          elements.size() * sizeof(*elements.data())};
}

inline Bytes CopyBytes(ConstByteSpan bytes) { return {bytes.begin(), bytes.end()}; }

inline bool StartsWith(ConstByteSpan bytes, ConstByteSpan prefix) {
  return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// Copies as much as fits and returns how much that was.
inline size_t CopyInto(ByteSpan destination, ConstByteSpan source) {
  const size_t size = source.size() < destination.size() ? source.size() : destination.size();
  if (size != 0) std::memmove(destination.data(), source.data(), size);
  return size;
}

// Zeroes a secret in a way that the compiler cannot drop.
inline void WipeMemory(void* memory, size_t size) {
  for (size_t i = 0; i < size; ++i) static_cast<volatile uint8_t*>(memory)[i] = 0;
}

constexpr uint64_t AlignUp(uint64_t value, uint64_t alignment) {
  return (value + alignment - 1) / alignment * alignment;
}
