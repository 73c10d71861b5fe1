#pragma once

#include <functional>
#include <map>

#include "platform/uefi/services.h"
#include "simulator/core/thunk.h"

namespace sim {

// Pool and pages, and the small services that work on memory. Pool blocks come from the sanitized
// heap, so an overrun, a stale pointer or a foreign block is reported.
class Memory : public SingleInstance<Memory> {
 public:
  explicit Memory(EFI_BOOT_SERVICES& table);
  ~Memory();

  // Pool blocks that have not been freed.
  size_t pool_bytes() const { return pool_bytes_; }

  // The size of a pool block that has not been freed; 0 for anything else.
  size_t PoolBlockSize(const void* block) const;

  // Everything that the program has allocated, by pool or by new.
  static size_t HeapBytes();

  // Larger requests fail, and so do those that `refuse` picks.
  size_t pool_block_limit = size_t{256} << 20;
  std::function<bool(size_t size)> refuse;

 private:
  EFI_STATUS AllocatePool(EFI_MEMORY_TYPE type, size_t size, void** block);
  EFI_STATUS FreePool(void* block);
  EFI_STATUS AllocatePages(EFI_ALLOCATE_TYPE kind, EFI_MEMORY_TYPE type, size_t pages,
                           EFI_PHYSICAL_ADDRESS* address);
  EFI_STATUS FreePages(EFI_PHYSICAL_ADDRESS address, size_t pages);
  bool Map(EFI_PHYSICAL_ADDRESS address, size_t size);

  std::map<void*, size_t> pool_;
  size_t pool_bytes_ = 0;
  std::map<EFI_PHYSICAL_ADDRESS, size_t> mappings_;
};

}  // namespace sim
