#include "board/flash/flash_medium.h"

#include <optional>

#include "board/flash/volume_reader.h"
#include "board/log.h"
#include "platform/device_path.h"
#include "platform/event.h"
#include "platform/firmware_file.h"
#include "platform/protocol.h"
#include "platform/protocols/post_events.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/media.h"
#include "support/byte_reader.h"

namespace board {
namespace {

EFI_BLOCK_IO_PROTOCOL* medium = nullptr;
EFI_HANDLE volume_handle = nullptr;
// Empty while a boot option runs.
ConstByteSpan volume_copy;
EFI_PHYSICAL_ADDRESS copy_address = 0;
// The firmware's readers are on the volume's handle until the copy is first given back, and the
// board's from then on.
bool board_reads_volume = false;
// Once the board has written the medium, the copy stays as it is until the next start.
bool medium_written = false;

uint64_t SizeOf(const EFI_BLOCK_IO_PROTOCOL& drive) {
  return (drive.Media->LastBlock + 1) * drive.Media->BlockSize;
}

EFI_STATUS ReadDrive(EFI_BLOCK_IO_PROTOCOL* drive, uint64_t offset, ByteSpan data) {
  return drive->ReadBlocks(drive, drive->Media->MediaId, offset / drive->Media->BlockSize,
                           data.size(), data.data());
}

// What is on the medium runs unchecked, so nothing that can be plugged in may pass for it.
bool IsSolderedOn(EFI_HANDLE handle, const EFI_BLOCK_IO_MEDIA& media) {
  return media.MediaPresent && !media.RemovableMedia && !media.LogicalPartition &&
         !FindNode<USB_DEVICE_PATH>(DevicePathOf(handle));
}

// The size of our volume at the start of the drive; nothing when there is none.
std::optional<size_t> VolumeSizeOn(EFI_BLOCK_IO_PROTOCOL* drive) {
  Bytes sector(kFlashSectorSize);
  if (EFI_ERROR(ReadDrive(drive, 0, sector))) return std::nullopt;
  ByteReader in(sector);
  const auto header = in.Read<EFI_FIRMWARE_VOLUME_HEADER>();
  in.Seek(header.ExtHeaderOffset);
  if (header.Signature != EFI_FVH_SIGNATURE || in.Guid() != kFlashVolumeName ||
      header.FvLength % kFlashSectorSize != 0 || header.FvLength > SizeOf(*drive)) {
    return std::nullopt;
  }
  return size_t{header.FvLength};
}

// A boot option needs none of the volume, and on a small machine the memory that the copy holds
// is what its loader lacks: the copy is given back when an image is about to start, and read again
// if it returns. The reader of the volume is off its handle meanwhile, so nothing reads memory that
// is no longer the volume.
void EFIAPI GiveBackVolumeCopy(EFI_EVENT, void*) {
  if (volume_copy.empty() || medium_written) return;
  if (!board_reads_volume) {
    // The firmware's block protocol would point at memory that is no longer the volume.
    auto* reader = HandleProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(volume_handle);
    if (!reader || EFI_ERROR(TakeOverVolumeBlocks(volume_handle, volume_copy)) ||
        EFI_ERROR(UninstallProtocol(volume_handle, reader))) {
      return;
    }
    board_reads_volume = true;
  }
  UninstallVolumeReader(volume_handle);
  gBS->FreePages(copy_address, EFI_SIZE_TO_PAGES(volume_copy.size()));
  Log("flash: the copy at %lx, %d bytes, is given back", copy_address, volume_copy.size());
  volume_copy = {};
}

// Pages for the copy that are read from the medium; 0 when there are none or it cannot be read.
EFI_PHYSICAL_ADDRESS ReadCopyInto(EFI_ALLOCATE_TYPE kind, EFI_PHYSICAL_ADDRESS address,
                                  size_t size) {
  if (EFI_ERROR(gBS->AllocatePages(kind, EfiBootServicesData, EFI_SIZE_TO_PAGES(size), &address))) {
    return 0;
  }
  if (!EFI_ERROR(ReadFlash(0, {reinterpret_cast<uint8_t*>(address), size}))) return address;
  gBS->FreePages(address, EFI_SIZE_TO_PAGES(size));
  return 0;
}

const EFI_DXE_SERVICES* DxeServices() {
  return static_cast<const EFI_DXE_SERVICES*>(FindConfigurationTable(EFI_DXE_SERVICES::kGuid));
}

// The firmware refuses to publish the volume a second time, and its reader knows it as it lay and
// as the medium held it before the option ran, which may have left something where it lay or
// written the medium. So the copy is read where it lay if it can be, else elsewhere, and the board
// reads it from then on, whatever the medium now holds.
void EFIAPI ReadVolumeCopyAgain(EFI_EVENT, void*) {
  if (!board_reads_volume || !volume_copy.empty()) return;
  const auto size = VolumeSizeOn(medium);
  EFI_PHYSICAL_ADDRESS address = 0;
  if (size) address = ReadCopyInto(AllocateAddress, copy_address, *size);
  if (size && !address) address = ReadCopyInto(AllocateAnyPages, 0, *size);
  if (!address) {
    // The volume then stays away until an option returns that leaves room for it, or the next
    // start.
    Log("flash: the volume cannot be read again");
    return;
  }
  const ConstByteSpan copy(reinterpret_cast<uint8_t*>(address), *size);
  const bool sound = IsSoundVolume(copy);
  if (!sound || EFI_ERROR(InstallVolumeReader(volume_handle, copy))) {
    Log(sound ? "flash: the volume cannot be read again"
              : "flash: the volume on the medium is damaged and is not read");
    gBS->FreePages(address, EFI_SIZE_TO_PAGES(*size));
    return;
  }
  copy_address = address;
  volume_copy = copy;
  Log("flash: the copy is read again at %lx", address);
}

EFI_STATUS PublishVolume(size_t size) {
  const auto* services = DxeServices();
  if (!services) return EFI_UNSUPPORTED;

  // The firmware reads the volume in place from now on, until a boot option starts. The copy lies
  // at the top of free memory, above all that the board and the driver allocate later, as it leaves
  // room there when it is given back. Below 16 MiB lies the driver's image, which stays.
  EFI_PHYSICAL_ADDRESS address = 0;
  EFI_STATUS status =
      gBS->AllocatePages(AllocateAnyPages, EfiBootServicesData, EFI_SIZE_TO_PAGES(size), &address);
  if (EFI_ERROR(status)) return status;
  auto* copy = reinterpret_cast<uint8_t*>(address);
  status = ReadFlash(0, {copy, size});
  if (EFI_ERROR(status)) return status;
  volume_copy = {copy, size};
  copy_address = address;
  status = services->ProcessFirmwareVolume(copy, size, &volume_handle);
  if (EFI_ERROR(status)) return status;
  ScopedEvent::OnProtocol(kBeforeImageStartEvent, GiveBackVolumeCopy).Release();
  ScopedEvent::OnProtocol(kAfterImageStartEvent, ReadVolumeCopyAgain).Release();
  return EFI_SUCCESS;
}

}  // namespace

std::optional<ConstByteSpan> FlashVolumeSection(const EFI_GUID& file, uint8_t section_type) {
  const auto sections = FirmwareFileIn(volume_copy, file);
  return sections ? FirmwareSectionIn(*sections, section_type) : std::nullopt;
}

namespace {

bool IsSectorRange(uint64_t offset, size_t size) {
  return medium && offset % kFlashSectorSize == 0 && size % kFlashSectorSize == 0 &&
         offset <= FlashSize() && size <= FlashSize() - offset;
}

}  // namespace

EFI_STATUS FindFlashMedium() {
  for (EFI_HANDLE handle : LocateHandles<EFI_BLOCK_IO_PROTOCOL>()) {
    auto* drive = HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(handle);
    if (IsSolderedOn(handle, *drive->Media) && VolumeSizeOn(drive)) {
      medium = drive;
      return EFI_SUCCESS;
    }
  }
  return EFI_NO_MEDIA;
}

EFI_STATUS MountFlashMedium() {
  const auto size = EFI_ERROR(FindFlashMedium()) ? std::nullopt : VolumeSizeOn(medium);
  return size ? PublishVolume(*size) : EFI_NO_MEDIA;
}

EFI_HANDLE FlashVolumeHandle() { return volume_handle; }

uint64_t FlashSize() { return medium ? SizeOf(*medium) : 0; }

EFI_STATUS ReadFlash(uint64_t offset, std::span<uint8_t> data) {
  if (!IsSectorRange(offset, data.size())) return EFI_INVALID_PARAMETER;
  return ReadDrive(medium, offset, data);
}

EFI_STATUS WriteFlash(uint64_t offset, std::span<const uint8_t> data) {
  if (!IsSectorRange(offset, data.size())) return EFI_INVALID_PARAMETER;
  medium_written = true;
  const EFI_STATUS status = medium->WriteBlocks(
      medium, medium->Media->MediaId, offset / medium->Media->BlockSize, data.size(), data.data());
  return EFI_ERROR(status) ? status : medium->FlushBlocks(medium);
}

}  // namespace board
