// malloc and operator new, over the boot-services pool.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/uefi/services.h"
#include "support/bytes.h"

namespace {

// Lies just before each block. The pool itself aligns only to 8 bytes and tells no sizes.
struct BlockHeader {
  void* pool_block;
  size_t size;
};

BlockHeader& HeaderOf(void* block) { return static_cast<BlockHeader*>(block)[-1]; }

void* Allocate(size_t size, size_t alignment) {
  size_t total = 0;
  void* pool_block = nullptr;
  if (__builtin_add_overflow(size, sizeof(BlockHeader) + alignment, &total) ||
      EFI_ERROR(gBS->AllocatePool(EfiBootServicesData, total, &pool_block))) {
    return nullptr;
  }
  const uintptr_t earliest = reinterpret_cast<uintptr_t>(pool_block) + sizeof(BlockHeader);
  void* block = reinterpret_cast<void*>(AlignUp(earliest, alignment));
  HeaderOf(block) = {pool_block, size};
  return block;
}

void* AllocateOrAbort(size_t size, size_t alignment) {
  void* block = Allocate(size, alignment);
  if (!block) {
    std::fprintf(stderr, "no memory for %zu bytes\n", size);
    std::abort();
  }
  return block;
}

constexpr size_t kDefaultAlignment = alignof(std::max_align_t);

}  // namespace

extern "C" {

void* malloc(size_t size) noexcept { return Allocate(size, kDefaultAlignment); }

void free(void* block) noexcept {
  if (block) gBS->FreePool(HeaderOf(block).pool_block);
}

void* calloc(size_t count, size_t size) noexcept {
  size_t total = 0;
  if (__builtin_mul_overflow(count, size, &total)) return nullptr;
  void* block = Allocate(total, kDefaultAlignment);
  return block ? std::memset(block, 0, total) : nullptr;
}

void* realloc(void* block, size_t size) noexcept {
  void* resized = Allocate(size, kDefaultAlignment);
  if (resized && block) {
    std::memcpy(resized, block, std::min(size, HeaderOf(block).size));
    free(block);
  }
  return resized;
}

}  // extern "C"

const std::nothrow_t std::nothrow{};

void* operator new(size_t size) { return AllocateOrAbort(size, kDefaultAlignment); }
void* operator new[](size_t size) { return AllocateOrAbort(size, kDefaultAlignment); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return malloc(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return malloc(size); }
void* operator new(size_t size, std::align_val_t alignment) {
  return AllocateOrAbort(size, static_cast<size_t>(alignment));
}

void operator delete(void* block) noexcept { free(block); }
void operator delete[](void* block) noexcept { free(block); }
void operator delete(void* block, size_t) noexcept { free(block); }
void operator delete[](void* block, size_t) noexcept { free(block); }
void operator delete(void* block, std::align_val_t) noexcept { free(block); }
void operator delete(void* block, size_t, std::align_val_t) noexcept { free(block); }
