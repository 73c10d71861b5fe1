#include "platform/pool.h"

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

bool HasRoomFor(size_t count, size_t size) {
  size_t total = 0;
  void* block = nullptr;
  if (__builtin_mul_overflow(count, size, &total) ||
      EFI_ERROR(gBS->AllocatePool(EfiBootServicesData, total, &block))) {
    return false;
  }
  gBS->FreePool(block);
  return true;
}
