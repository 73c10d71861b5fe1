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
  struct Search {
    uint64_t pages;
    bool found = false;
  } search{EFI_SIZE_TO_PAGES(total) + 1};
  const auto visit = [](const EFI_MEMORY_DESCRIPTOR& run, void* context) {
    auto& search = *static_cast<Search*>(context);
    search.found = search.found || run.NumberOfPages >= search.pages;
  };
  if (!VisitFreeMemory(visit, &search)) return std::nullopt;
  return search.found;
}

}  // namespace

bool VisitFreeMemory(void (*visit)(const EFI_MEMORY_DESCRIPTOR& run, void* context),
                     void* context) {
  size_t size = 0;
  size_t key = 0;
  size_t descriptor_size = 0;
  uint32_t version = 0;
  if (gBS->GetMemoryMap(&size, nullptr, &key, &descriptor_size, &version) != EFI_BUFFER_TOO_SMALL ||
      descriptor_size < sizeof(EFI_MEMORY_DESCRIPTOR)) {
    return false;
  }
  size += kSpareDescriptors * descriptor_size;
  // Straight from the pool, for the heap asks this too.
  void* map = nullptr;
  if (EFI_ERROR(gBS->AllocatePool(EfiBootServicesData, size, &map))) return false;
  const bool read = !EFI_ERROR(gBS->GetMemoryMap(&size, static_cast<EFI_MEMORY_DESCRIPTOR*>(map),
                                                 &key, &descriptor_size, &version));
  for (size_t at = 0; read && at + descriptor_size <= size; at += descriptor_size) {
    EFI_MEMORY_DESCRIPTOR run;
    std::memcpy(&run, static_cast<uint8_t*>(map) + at, sizeof(run));
    if (run.Type == EfiConventionalMemory) visit(run, context);
  }
  gBS->FreePool(map);
  return read;
}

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
