#include "platform/pool.h"

#include <cstring>
#include <optional>

void* AllocateZeroPool(size_t size) {
  void* block = nullptr;
  if (EFI_ERROR(gBS->AllocatePool(EfiBootServicesData, size, &block))) return nullptr;
  return std::memset(block, 0, size);
}

void* AllocateCopyPool(ConstByteSpan bytes) {
  auto* block = static_cast<uint8_t*>(AllocateZeroPool(bytes.size()));
  if (block) CopyInto({block, bytes.size()}, bytes);
  return block;
}

char16_t* DuplicateWideString(std::u16string_view text) {
  auto* copy = static_cast<char16_t*>(AllocateZeroPool((text.size() + 1) * sizeof(char16_t)));
  if (copy) text.copy(copy, text.size());
  return copy;
}

void FreePool(const void* block) {
  if (block) gBS->FreePool(const_cast<void*>(block));
}

namespace {

// From this size on, the map of free memory is read rather than a block tried: a large block costs
// the firmware far more to hand out and take back than the map costs to read.
constexpr size_t kMapReadFrom = size_t{1} << 20;
// Descriptors that allocating the map's own buffer may add to it.
constexpr size_t kSpareDescriptors = 4;

// Whether one run of free pages holds `total` bytes and a pool block's header; empty when the
// firmware gives no map.
std::optional<bool> FreeMemoryHolds(size_t total) {
  size_t size = 0;
  size_t key = 0;
  size_t descriptor_size = 0;
  uint32_t version = 0;
  if (gBS->GetMemoryMap(&size, nullptr, &key, &descriptor_size, &version) != EFI_BUFFER_TOO_SMALL ||
      descriptor_size < sizeof(EFI_MEMORY_DESCRIPTOR)) {
    return std::nullopt;
  }
  size += kSpareDescriptors * descriptor_size;
  const PoolPtr<uint8_t> map(static_cast<uint8_t*>(AllocateZeroPool(size)));
  if (!map ||
      EFI_ERROR(gBS->GetMemoryMap(&size, reinterpret_cast<EFI_MEMORY_DESCRIPTOR*>(map.get()), &key,
                                  &descriptor_size, &version))) {
    return std::nullopt;
  }
  const uint64_t pages = EFI_SIZE_TO_PAGES(total) + 1;
  for (size_t at = 0; at + descriptor_size <= size; at += descriptor_size) {
    EFI_MEMORY_DESCRIPTOR entry;
    std::memcpy(&entry, map.get() + at, sizeof(entry));
    if (entry.Type == EfiConventionalMemory && entry.NumberOfPages >= pages) return true;
  }
  return false;
}

}  // namespace

bool HasRoomFor(size_t count, size_t size) {
  size_t total = 0;
  if (__builtin_mul_overflow(count, size, &total)) return false;
  if (total >= kMapReadFrom) {
    if (const std::optional<bool> holds = FreeMemoryHolds(total)) return *holds;
  }
  void* block = nullptr;
  if (EFI_ERROR(gBS->AllocatePool(EfiBootServicesData, total, &block))) return false;
  gBS->FreePool(block);
  return true;
}
