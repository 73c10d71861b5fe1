#include "board/boot/driver_loader.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "board/board.h"
#include "board/flash/flash_medium.h"
#include "board/log.h"
#include "platform/device_path.h"
#include "platform/firmware_file.h"
#include "platform/pool.h"
#include "platform/protocol.h"
#include "platform/uefi/hii.h"
#include "platform/uefi/services.h"

namespace board {
namespace {

// Named in cmake/driver.cmake.
constexpr EFI_GUID kDriverFile = "6E2D8A47-1B93-4C5F-A0D6-38F4C7B9E512"_guid;

// LoadImage publishes the strings of an image that has them as a resource. Otherwise they are the
// raw section of its file.
void PublishLooseStrings(EFI_HANDLE image) {
  if (HasProtocol(image, kHiiPackageListProtocolGuid)) return;
  if (const auto strings = ReadFirmwareSection(FlashVolumeHandle(), kDriverFile, EFI_SECTION_RAW)) {
    InstallProtocol(image, AllocateCopyPool(*strings), kHiiPackageListProtocolGuid);
  }
}

// Holds all free memory from 16 MiB up for as long as it lives. The firmware puts an image at the
// top of free memory; the driver's image stays until the operating system takes over, and there it
// would cut the free run that a Linux kernel is decompressed into. Below 16 MiB it is out of the
// way.
class HeldHighMemory {
 public:
  HeldHighMemory() {
    size_t size = 0;
    size_t key = 0;
    size_t descriptor_size = 0;
    uint32_t version = 0;
    if (gBS->GetMemoryMap(&size, nullptr, &key, &descriptor_size, &version) !=
            EFI_BUFFER_TOO_SMALL ||
        descriptor_size < sizeof(EFI_MEMORY_DESCRIPTOR)) {
      return;
    }
    // Holding a range may split another, which adds descriptors.
    size += kSpareDescriptors * descriptor_size;
    Bytes map(size);
    if (EFI_ERROR(gBS->GetMemoryMap(&size, reinterpret_cast<EFI_MEMORY_DESCRIPTOR*>(map.data()),
                                    &key, &descriptor_size, &version))) {
      return;
    }
    held_.reserve(size / descriptor_size);
    for (size_t at = 0; at + descriptor_size <= size; at += descriptor_size) {
      EFI_MEMORY_DESCRIPTOR range;
      std::memcpy(&range, map.data() + at, sizeof(range));
      const EFI_PHYSICAL_ADDRESS end = range.PhysicalStart + range.NumberOfPages * EFI_PAGE_SIZE;
      if (range.Type != EfiConventionalMemory || end <= kLowMemoryEnd) continue;
      EFI_PHYSICAL_ADDRESS start = std::max(range.PhysicalStart, kLowMemoryEnd);
      const size_t pages = (end - start) / EFI_PAGE_SIZE;
      if (!EFI_ERROR(gBS->AllocatePages(AllocateAddress, EfiBootServicesData, pages, &start))) {
        held_.push_back({start, pages});
      }
    }
  }

  ~HeldHighMemory() {
    for (const auto& [start, pages] : held_) gBS->FreePages(start, pages);
  }

  HeldHighMemory(const HeldHighMemory&) = delete;
  HeldHighMemory& operator=(const HeldHighMemory&) = delete;

 private:
  static constexpr size_t kSpareDescriptors = 8;
  std::vector<std::pair<EFI_PHYSICAL_ADDRESS, size_t>> held_;
};

EFI_STATUS LoadDriver(const DevicePathNode* path, ConstByteSpan file, EFI_HANDLE& image) {
  {
    const HeldHighMemory held;
    const EFI_STATUS status =
        gBS->LoadImage(false, BoardImage(), path, file.data(), file.size(), &image);
    if (status != EFI_OUT_OF_RESOURCES) return status;
  }
  // Too little below: anywhere, then.
  return gBS->LoadImage(false, BoardImage(), path, file.data(), file.size(), &image);
}

}  // namespace

EFI_STATUS StartSetupDriver() {
  DevicePath path(DevicePathOf(FlashVolumeHandle()));
  path.AppendFirmwareFile(kDriverFile);
  // Given in place, the image needs no buffer of the firmware's for its file: such a buffer lies
  // above the image while it loads, and once freed leaves a hole that splits the free memory a
  // boot loader is given.
  const auto file = FlashVolumeSection(kDriverFile, EFI_SECTION_PE32);
  EFI_HANDLE image = nullptr;
  EFI_STATUS status = LoadDriver(path.get(), file.value_or(ConstByteSpan()), image);
  if (EFI_ERROR(status)) return status;
  PublishLooseStrings(image);
  status = gBS->StartImage(image, nullptr, nullptr);
  Log("board: the driver's entry returned %r", status);
  return status;
}

}  // namespace board
