#pragma once

#include "platform/pool.h"

// A block whose size comes from outside. Unlike a standard container's, its allocation may fail.
class PoolBuffer {
 public:
  // Drops the old content. False, and empty, when there is no memory; the new bytes are zero.
  bool Allocate(size_t size) {
    block_.reset();
    block_.reset(static_cast<uint8_t*>(AllocateZeroPool(size)));
    size_ = block_ ? size : 0;
    return size_ == size;
  }

  void Shorten(size_t size) { size_ = size < size_ ? size : size_; }

  uint8_t* data() const { return block_.get(); }
  size_t size() const { return block_ ? size_ : 0; }
  ByteSpan bytes() const { return {data(), size()}; }

 private:
  PoolPtr<uint8_t> block_;
  size_t size_ = 0;
};
