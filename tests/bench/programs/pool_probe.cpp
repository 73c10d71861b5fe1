// Logs "probe: pool <KiB>" each time that the pool in use reaches a new peak. It counts all that is
// allocated after its own start, so also what the firmware allocates on the driver's behalf.

#include <map>
#include <utility>

#include "platform/debug_port.h"
#include "platform/event.h"
#include "platform/format.h"

namespace {

constexpr size_t kKib = 1024;
constexpr size_t kReportStep = 64 * kKib;

decltype(EFI_BOOT_SERVICES::AllocatePool) original_allocate = nullptr;
decltype(EFI_BOOT_SERVICES::FreePool) original_free = nullptr;

std::map<void*, size_t>* block_sizes = nullptr;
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

EFI_STATUS EFIAPI CountedAllocate(EFI_MEMORY_TYPE type, size_t size, void** block) {
  const EFI_STATUS status = original_allocate(type, size, block);
  if (EFI_ERROR(status)) return status;
  Book([&] {
    (*block_sizes)[*block] = size;
    in_use += size;
    if (in_use < reported_peak + kReportStep) return;
    reported_peak = in_use;
    WriteDebugPort(Format("probe: pool %d\n", in_use / kKib));
  });
  return status;
}

EFI_STATUS EFIAPI CountedFree(void* block) {
  Book([&] {
    if (const auto entry = block_sizes->extract(block)) in_use -= entry.mapped();
  });
  return original_free(block);
}

}  // namespace

EFI_STATUS EFIAPI PoolProbeEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  block_sizes = new std::map<void*, size_t>;
  const ScopedTpl undisturbed(TPL_NOTIFY);
  original_allocate = std::exchange(gBS->AllocatePool, CountedAllocate);
  original_free = std::exchange(gBS->FreePool, CountedFree);
  return EFI_SUCCESS;
}
