#include "setup_core/variables/cache_slots.h"

#include <cstring>
#include <utility>

#include "support/bytes.h"

namespace {

// As a block of its own would be aligned: stores are read through their structures.
constexpr size_t kSlotAlignment = alignof(std::max_align_t);

}  // namespace

VariableCache::VariableCache(const VariableCache& other) : slots_(other.count()) {
  size_t total = 0;
  for (const VARIABLE_CACHE_ENTRY& slot : other.slots_) total += AlignUp(slot.size, kSlotAlignment);
  if (total == 0) return;
  block_ = std::make_unique<uint8_t[]>(total);
  block_size_ = total;
  uint8_t* at = block_.get();
  for (size_t index = 0; index < count(); ++index) {
    const size_t size = other.slots_[index].size;
    if (size == 0) continue;
    std::memcpy(at, other.slots_[index].data, size);
    slots_[index] = {at, size};
    at += AlignUp(size, kSlotAlignment);
  }
}

VariableCache::VariableCache(VariableCache&& other) noexcept
    : slots_(std::move(other.slots_)),
      block_(std::move(other.block_)),
      block_size_(std::exchange(other.block_size_, 0)) {
  other.slots_.clear();
}

VariableCache& VariableCache::operator=(VariableCache other) noexcept {
  slots_.swap(other.slots_);
  block_.swap(other.block_);
  std::swap(block_size_, other.block_size_);
  return *this;
}

VariableCache::~VariableCache() { Free(); }

ByteSpan VariableCache::operator[](size_t index) {
  return index < count() ? ByteSpan(slots_[index].data, slots_[index].size) : ByteSpan();
}

ConstByteSpan VariableCache::operator[](size_t index) const {
  return const_cast<VariableCache&>(*this)[index];
}

void VariableCache::Assign(size_t index, ConstByteSpan value) {
  if (index >= count()) return;
  if (slots_[index].size == value.size()) {
    CopyInto((*this)[index], value);
  } else {
    Replace(index, value.size(), value);
  }
}

void VariableCache::Grow(size_t index, size_t size) {
  if (index < count() && slots_[index].size < size) Replace(index, size, (*this)[index]);
}

void VariableCache::SetCount(size_t count) {
  for (size_t index = count; index < slots_.size(); ++index) FreeSlot(index);
  slots_.resize(count);
  if (count == 0) {
    block_.reset();
    block_size_ = 0;
  }
}

// `start` may lie in the block that is being replaced.
void VariableCache::Replace(size_t index, size_t size, ConstByteSpan start) {
  uint8_t* data = size == 0 ? nullptr : new uint8_t[size]();
  CopyInto({data, size}, start);
  FreeSlot(index);
  slots_[index] = {data, size};
}

void VariableCache::FreeSlot(size_t index) {
  const auto data = reinterpret_cast<uintptr_t>(slots_[index].data);
  const auto block = reinterpret_cast<uintptr_t>(block_.get());
  if (!block_ || data < block || data >= block + block_size_) delete[] slots_[index].data;
}
