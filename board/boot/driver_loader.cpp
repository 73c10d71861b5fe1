#include "board/boot/driver_loader.h"

#include "board/board.h"
#include "board/flash/flash_medium.h"
#include "board/log.h"
#include "platform/device_path.h"
#include "platform/firmware_file.h"
#include "platform/pool.h"
#include "platform/protocol.h"
#include "platform/uefi/hii.h"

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

}  // namespace

EFI_STATUS StartSetupDriver() {
  DevicePath path(DevicePathOf(FlashVolumeHandle()));
  path.AppendFirmwareFile(kDriverFile);
  // Given in place, the image needs no buffer of the firmware's for its file: such a buffer lies
  // above the image while it loads, and once freed leaves a hole that splits the free memory a
  // boot loader is given.
  const auto file = FlashVolumeSection(kDriverFile, EFI_SECTION_PE32);
  EFI_HANDLE image = nullptr;
  EFI_STATUS status = gBS->LoadImage(false, BoardImage(), path.get(), file ? file->data() : nullptr,
                                     file ? file->size() : 0, &image);
  if (EFI_ERROR(status)) return status;
  PublishLooseStrings(image);
  status = gBS->StartImage(image, nullptr, nullptr);
  Log("board: the driver's entry returned %r", status);
  return status;
}

}  // namespace board
