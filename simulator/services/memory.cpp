/*
 * Backs the memory services with the host: pool blocks come from malloc and pages from mmap at
 * chosen low addresses. pool_ and mappings_ record what is handed out, so that frees can be
 * checked and the destructor can release the rest. Map is the single place that obtains pages, and
 * AllocatePages calls it either once for a fixed address or repeatedly while searching downwards.
 * The copy, fill and checksum services need no state and are plain functions.
 */
#include "simulator/services/memory.h"

#include <sanitizer/allocator_interface.h>
#include <sys/mman.h>

#include <cstring>

#include "simulator/core/fatal.h"
#include "simulator/core/png.h"

namespace sim {
namespace {

// Where the search for pages starts: below 4 GiB like a real machine's, and clear of the sanitizer.
constexpr EFI_PHYSICAL_ADDRESS kTopOfMemory = 0x70000000;

// Fresh pool memory is not zero.
constexpr uint8_t kPoolFill = 0xAF;

EFI_STATUS EFIAPI CalculateCrc32(const void* data, size_t size, uint32_t* crc) {
  if (!data || size == 0 || !crc) return EFI_INVALID_PARAMETER;
  *crc = Crc32({static_cast<const uint8_t*>(data), size});
  return EFI_SUCCESS;
}

// memmove, so the two ranges may overlap.
void EFIAPI CopyMem(void* to, const void* from, size_t size) { std::memmove(to, from, size); }
void EFIAPI SetMem(void* buffer, size_t size, uint8_t value) { std::memset(buffer, value, size); }

}  // namespace

Memory::Memory(EFI_BOOT_SERVICES& table) {
  table.AllocatePool = kService<&Memory::AllocatePool>;
  table.FreePool = kService<&Memory::FreePool>;
  table.AllocatePages = kService<&Memory::AllocatePages>;
  table.FreePages = kService<&Memory::FreePages>;
  table.GetMemoryMap = kUnsupported;
  table.CalculateCrc32 = CalculateCrc32;
  table.CopyMem = CopyMem;
  table.SetMem = SetMem;
}

Memory::~Memory() {
  for (const auto& [block, size] : pool_) std::free(block);
  for (const auto& [address, size] : mappings_) munmap(reinterpret_cast<void*>(address), size);
}

size_t Memory::PoolBlockSize(const void* block) const {
  const auto found = pool_.find(const_cast<void*>(block));
  return found == pool_.end() ? 0 : found->second;
}

size_t Memory::HeapBytes() { return __sanitizer_get_current_allocated_bytes(); }

EFI_STATUS Memory::AllocatePool(EFI_MEMORY_TYPE, size_t size, void** block) {
  // `refuse` is not asked about requests that already exceed the limit.
  if (size > pool_block_limit || (refuse && refuse(size))) return EFI_OUT_OF_RESOURCES;
  *block = std::memset(std::malloc(size), kPoolFill, size);
  pool_[*block] = size;
  pool_bytes_ += size;
  return EFI_SUCCESS;
}

EFI_STATUS Memory::FreePool(void* block) {
  if (!block) return EFI_INVALID_PARAMETER;
  const auto found = pool_.find(block);
  // A second free of the same block ends up here too, because the first one took it out of pool_.
  if (found == pool_.end()) Fatal("FreePool on memory that is not a pool block");
  pool_bytes_ -= found->second;
  pool_.erase(found);
  std::free(block);
  return EFI_SUCCESS;
}

EFI_STATUS Memory::AllocatePages(EFI_ALLOCATE_TYPE kind, EFI_MEMORY_TYPE, size_t pages,
                                 EFI_PHYSICAL_ADDRESS* address) {
  const size_t size = pages * EFI_PAGE_SIZE;
  if (kind == AllocateAddress) return Map(*address, size) ? EFI_SUCCESS : EFI_NOT_FOUND;
  // The caller's maximum is the last usable byte, while `top` is exclusive, hence the + 1. Taking
  // the minimum first keeps a maximum of all ones from wrapping to 0.
  const EFI_PHYSICAL_ADDRESS top =
      kind == AllocateMaxAddress ? std::min(*address, kTopOfMemory - 1) + 1 : kTopOfMemory;
  // Rounds down to a page and steps down by the whole size. With a maximum of 0x12345 and one
  // page, `top` is 0x12346, `end` is 0x12000 and the first try is 0x11000. Requiring end > size
  // keeps the subtraction from wrapping and address 0 from being handed out.
  for (auto end = top / EFI_PAGE_SIZE * EFI_PAGE_SIZE; size != 0 && end > size; end -= size) {
    if (!Map(end - size, size)) continue;
    *address = end - size;
    return EFI_SUCCESS;
  }
  return EFI_OUT_OF_RESOURCES;
}

EFI_STATUS Memory::FreePages(EFI_PHYSICAL_ADDRESS address, size_t pages) {
  // Only the start address of an allocation is known here; an address inside one gives
  // EFI_NOT_FOUND.
  if (mappings_.erase(address) == 0) return EFI_NOT_FOUND;
  munmap(reinterpret_cast<void*>(address), pages * EFI_PAGE_SIZE);
  return EFI_SUCCESS;
}

bool Memory::Map(EFI_PHYSICAL_ADDRESS address, size_t size) {
  // MAP_FIXED_NOREPLACE makes mmap fail where something is already mapped, so a failure tells
  // AllocatePages that the range is taken.
  constexpr int kFlags = MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE;
  if (mmap(reinterpret_cast<void*>(address), size, PROT_READ | PROT_WRITE, kFlags, -1, 0) ==
      MAP_FAILED)
    return false;
  mappings_[address] = size;
  return true;
}

}  // namespace sim
