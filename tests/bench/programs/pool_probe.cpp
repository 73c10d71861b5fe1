// Logs "probe: pool <KiB>" each time that the pool in use reaches a new peak. It counts all that is
// allocated after its own start, so also what the firmware allocates on the driver's behalf, and
// the pages that a large block gets of its own. When a
// boot option is about to start, it logs "probe: pool at boot <KiB>" for what is still in use, and
// "probe: map <type> <KiB>" for each type of memory in the firmware's map.

#include <map>
#include <utility>
#include <vector>

#include "platform/debug_port.h"
#include "platform/event.h"
#include "platform/format.h"

namespace {

constexpr size_t kKib = 1024;
constexpr size_t kReportStep = 64 * kKib;
// The board holds all free memory from 16 MiB up for the moment that the driver's image loads: so
// many pages at once are that hold, not a block.
constexpr size_t kHoldFrom = size_t{64} << 20;

decltype(EFI_BOOT_SERVICES::AllocatePool) original_allocate = nullptr;
decltype(EFI_BOOT_SERVICES::FreePool) original_free = nullptr;
decltype(EFI_BOOT_SERVICES::AllocatePages) original_allocate_pages = nullptr;
decltype(EFI_BOOT_SERVICES::FreePages) original_free_pages = nullptr;

std::map<void*, size_t>* block_sizes = nullptr;
std::map<EFI_PHYSICAL_ADDRESS, size_t>* page_blocks = nullptr;
size_t in_use = 0;
size_t reported_peak = 0;

// The books are in the pool too, and must not be entered in themselves.
template <typename Entry>
void Book(Entry entry) {
  static bool booking = false;
  const ScopedTpl undisturbed(TPL_NOTIFY);
  if (std::exchange(booking, true)) return;
  entry();
  booking = false;
}

void CountIn(size_t size) {
  in_use += size;
  if (in_use < reported_peak + kReportStep) return;
  reported_peak = in_use;
  WriteDebugPort(Format("probe: pool %d\n", in_use / kKib));
}

EFI_STATUS EFIAPI CountedAllocate(EFI_MEMORY_TYPE type, size_t size, void** block) {
  const EFI_STATUS status = original_allocate(type, size, block);
  if (EFI_ERROR(status)) return status;
  Book([&] {
    (*block_sizes)[*block] = size;
    CountIn(size);
  });
  return status;
}

EFI_STATUS EFIAPI CountedAllocatePages(EFI_ALLOCATE_TYPE kind, EFI_MEMORY_TYPE type, size_t pages,
                                       EFI_PHYSICAL_ADDRESS* address) {
  const EFI_STATUS status = original_allocate_pages(kind, type, pages, address);
  if (EFI_ERROR(status) || pages * EFI_PAGE_SIZE >= kHoldFrom) return status;
  Book([&] {
    (*page_blocks)[*address] = pages * EFI_PAGE_SIZE;
    CountIn(pages * EFI_PAGE_SIZE);
  });
  return status;
}

// Pages may go back in parts of what was allocated, as the heap's arenas give back the pages that
// no block uses: what is left on either side stays in use.
EFI_STATUS EFIAPI CountedFreePages(EFI_PHYSICAL_ADDRESS address, size_t pages) {
  Book([&] {
    auto holder = page_blocks->upper_bound(address);
    if (holder == page_blocks->begin()) return;
    --holder;
    const auto [start, bytes] = *holder;
    const size_t freed = pages * EFI_PAGE_SIZE;
    if (address + freed > start + bytes) return;
    in_use -= freed;
    page_blocks->erase(holder);
    if (address > start) (*page_blocks)[start] = address - start;
    if (address + freed < start + bytes) {
      (*page_blocks)[address + freed] = start + bytes - (address + freed);
    }
  });
  return original_free_pages(address, pages);
}

EFI_STATUS EFIAPI CountedFree(void* block) {
  Book([&] {
    if (const auto entry = block_sizes->extract(block)) in_use -= entry.mapped();
  });
  return original_free(block);
}

void LogMemoryMap() {
  size_t size = 0, key = 0, descriptor_size = 0;
  uint32_t version = 0;
  gBS->GetMemoryMap(&size, nullptr, &key, &descriptor_size, &version);
  if (descriptor_size == 0) return;
  size += 16 * descriptor_size;  // The block that holds the map may split a range.
  std::vector<uint8_t> map(size);
  auto* first = reinterpret_cast<EFI_MEMORY_DESCRIPTOR*>(map.data());
  if (EFI_ERROR(gBS->GetMemoryMap(&size, first, &key, &descriptor_size, &version))) return;
  std::map<uint32_t, uint64_t> pages;
  for (size_t offset = 0; offset + descriptor_size <= size; offset += descriptor_size) {
    const auto* range = reinterpret_cast<const EFI_MEMORY_DESCRIPTOR*>(map.data() + offset);
    pages[range->Type] += range->NumberOfPages;
  }
  for (const auto& [type, count] : pages) {
    WriteDebugPort(Format("probe: map %d %d\n", type, static_cast<size_t>(count * 4)));
  }
}

void EFIAPI OnReadyToBoot(EFI_EVENT, void*) {
  WriteDebugPort(Format("probe: pool at boot %d\n", in_use / kKib));
  LogMemoryMap();
}

}  // namespace

EFI_STATUS EFIAPI PoolProbeEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  block_sizes = new std::map<void*, size_t>;
  page_blocks = new std::map<EFI_PHYSICAL_ADDRESS, size_t>;
  const ScopedTpl undisturbed(TPL_NOTIFY);
  original_allocate = std::exchange(gBS->AllocatePool, CountedAllocate);
  original_free = std::exchange(gBS->FreePool, CountedFree);
  original_allocate_pages = std::exchange(gBS->AllocatePages, CountedAllocatePages);
  original_free_pages = std::exchange(gBS->FreePages, CountedFreePages);
  ScopedEvent::OnGroup(kReadyToBootEventGuid, OnReadyToBoot).Release();
  return EFI_SUCCESS;
}
