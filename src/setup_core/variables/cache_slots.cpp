#include "setup_core/variables/cache_slots.h"

#include "support/bytes.h"

VariableCache::VariableCache(const VariableCache& other) : slots_(other.count()) {
  for (size_t index = 0; index < count(); ++index) Assign(index, other[index]);
}

VariableCache& VariableCache::operator=(VariableCache other) noexcept {
  slots_.swap(other.slots_);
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
  for (size_t index = count; index < slots_.size(); ++index) delete[] slots_[index].data;
  slots_.resize(count);
}

// `start` may lie in the block that is being replaced.
void VariableCache::Replace(size_t index, size_t size, ConstByteSpan start) {
  uint8_t* data = size == 0 ? nullptr : new uint8_t[size]();
  CopyInto({data, size}, start);
  delete[] slots_[index].data;
  slots_[index] = {data, size};
}
