#include "board/flash/flash_medium.h"

#include <optional>

#include "platform/device_path.h"
#include "platform/protocol.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/media.h"
#include "support/byte_reader.h"

namespace board {
namespace {

EFI_BLOCK_IO_PROTOCOL* medium = nullptr;
EFI_HANDLE volume_handle = nullptr;
ConstByteSpan volume_copy;
// Where the memory that a kernel is decompressed into begins.
constexpr EFI_PHYSICAL_ADDRESS kLowMemoryEnd = 16 << 20;
// A section's size field holds this when the true size follows the header.
constexpr uint32_t kLargeSectionMark = 0xFFFFFF;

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

EFI_STATUS PublishVolume(size_t size) {
  const auto* services =
      static_cast<const EFI_DXE_SERVICES*>(FindConfigurationTable(EFI_DXE_SERVICES::kGuid));
  if (!services) return EFI_UNSUPPORTED;

  // The firmware reads the volume in place from now on, so the copy is never freed. It goes below
  // 16 MiB where there is room, as a 64-bit Linux kernel is never decompressed there. Above, the
  // kernel needs one free run of 64 MiB, and its boot loader several MiB more for the kernel's file
  // and image; where those do not fit beside the largest run, they are put at its top and leave it
  // too short, which on a small machine takes only the few MiB that the copy would otherwise hold.
  EFI_PHYSICAL_ADDRESS address = kLowMemoryEnd - 1;
  EFI_STATUS status = gBS->AllocatePages(AllocateMaxAddress, EfiBootServicesData,
                                         EFI_SIZE_TO_PAGES(size), &address);
  if (EFI_ERROR(status)) {
    status = gBS->AllocatePages(AllocateAnyPages, EfiBootServicesData, EFI_SIZE_TO_PAGES(size),
                                &address);
  }
  if (EFI_ERROR(status)) return status;
  auto* copy = reinterpret_cast<uint8_t*>(address);
  status = ReadFlash(0, {copy, size});
  if (EFI_ERROR(status)) return status;
  volume_copy = {copy, size};
  return services->ProcessFirmwareVolume(copy, size, &volume_handle);
}

// The first section of that type among a file's sections, which are not packed.
std::optional<ConstByteSpan> SectionIn(ConstByteSpan sections, uint8_t type) {
  for (size_t at = 0; at + sizeof(EFI_COMMON_SECTION_HEADER) <= sections.size();
       at = AlignUp(at, kFirmwareSectionAlignment)) {
    ByteReader in(sections.subspan(at));
    const auto header = in.Read<EFI_COMMON_SECTION_HEADER>();
    size_t header_size = sizeof(header);
    size_t size = header.Size;
    if (size == kLargeSectionMark) {
      size = in.Le32();
      header_size += sizeof(uint32_t);
    }
    if (!in.ok() || size < header_size || size > sections.size() - at) return std::nullopt;
    if (header.Type == type) return sections.subspan(at + header_size, size - header_size);
    at += size;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ConstByteSpan> FlashVolumeSection(const EFI_GUID& file, uint8_t section_type) {
  ByteReader volume(volume_copy);
  const auto header = volume.Read<EFI_FIRMWARE_VOLUME_HEADER>();
  if (!volume.ok()) return std::nullopt;
  for (size_t at = AlignUp(header.HeaderLength, kFirmwareFileAlignment);
       at + sizeof(EFI_FFS_FILE_HEADER) <= volume_copy.size();
       at = AlignUp(at, kFirmwareFileAlignment)) {
    ByteReader in(volume_copy.subspan(at));
    const auto file_header = in.Read<EFI_FFS_FILE_HEADER>();
    size_t header_size = sizeof(file_header);
    uint64_t size = file_header.Size;
    if (file_header.Attributes & FFS_ATTRIB_LARGE_FILE) {
      size = in.Le64();
      header_size += sizeof(uint64_t);
    }
    // Free space reads as 0xFF, and ends the list of files.
    if (!in.ok() || size < header_size || size > volume_copy.size() - at) return std::nullopt;
    if (file_header.Name == file) {
      return SectionIn(volume_copy.subspan(at + header_size, size - header_size), section_type);
    }
    at += size;
  }
  return std::nullopt;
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
  const EFI_STATUS status = medium->WriteBlocks(
      medium, medium->Media->MediaId, offset / medium->Media->BlockSize, data.size(), data.data());
  return EFI_ERROR(status) ? status : medium->FlushBlocks(medium);
}

}  // namespace board
