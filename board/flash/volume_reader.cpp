#include "board/flash/volume_reader.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <numeric>
#include <optional>
#include <utility>

#include "platform/firmware_file.h"
#include "platform/pool.h"
#include "platform/protocol.h"
#include "platform/uefi/firmware_volume.h"
#include "support/byte_reader.h"

namespace board {
namespace {

// The last byte of the header, after the 24 bits of its size.
constexpr size_t kFileStateOffset = sizeof(EFI_FFS_FILE_HEADER) - 1;
constexpr size_t kFileChecksumOffset = offsetof(EFI_FFS_FILE_HEADER, IntegrityCheck) + 1;

EFI_FIRMWARE_VOLUME2_PROTOCOL files_reader;
EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL blocks_reader;
// Empty while the copy is given back.
ConstByteSpan volume;
bool files_reader_installed = false;

EFI_FIRMWARE_VOLUME_HEADER HeaderOf(ConstByteSpan image) {
  return ByteReader(image).Read<EFI_FIRMWARE_VOLUME_HEADER>();
}

bool ErasesToOnes(ConstByteSpan image) {
  return HeaderOf(image).Attributes & EFI_FVB2_ERASE_POLARITY;
}

uint8_t StateOf(const FirmwareFileRecord& file, bool erases_to_ones) {
  const uint8_t state = file.header[kFileStateOffset];
  return erases_to_ones ? static_cast<uint8_t>(~state) : state;
}

// A deleted file, or one whose writing never ended, is not in the volume.
bool IsValid(const FirmwareFileRecord& file, bool erases_to_ones) {
  const uint8_t state = StateOf(file, erases_to_ones);
  return (state & EFI_FILE_DATA_VALID) && !(state & (EFI_FILE_DELETED | EFI_FILE_HEADER_INVALID));
}

uint8_t ByteSum(ConstByteSpan bytes) {
  return std::accumulate(bytes.begin(), bytes.end(), uint8_t{0},
                         [](uint8_t sum, uint8_t byte) { return uint8_t(sum + byte); });
}

// The header's sum leaves out its state and the content's checksum, which change after it is
// written.
bool ChecksumsHold(const FirmwareFileRecord& file) {
  const uint8_t header_sum =
      ByteSum(file.header) - file.header[kFileStateOffset] - file.header[kFileChecksumOffset];
  if (header_sum != 0) return false;
  const uint8_t content_checksum = file.header[kFileChecksumOffset];
  const uint8_t attributes = file.header[offsetof(EFI_FFS_FILE_HEADER, Attributes)];
  if (!(attributes & FFS_ATTRIB_CHECKSUM)) return content_checksum == FFS_FIXED_CHECKSUM;
  return uint8_t(ByteSum(file.content) + content_checksum) == 0;
}

bool SectionsFill(ConstByteSpan sections) {
  size_t offset = 0;
  while (offset < sections.size()) {
    if (!NextFirmwareSection(sections, offset)) return false;
  }
  return true;
}

bool HasSections(const FirmwareFileRecord& file) {
  return file.type != EFI_FV_FILETYPE_RAW && file.type != EFI_FV_FILETYPE_FFS_PAD;
}

bool HeaderAddsUp(ConstByteSpan image) {
  const auto header = HeaderOf(image);
  if (header.HeaderLength % 2 != 0 || header.HeaderLength > image.size()) return false;
  ByteReader in(image.first(header.HeaderLength));
  uint16_t sum = 0;
  while (!in.at_end()) sum += in.Le16();
  return sum == 0;
}

// The named file that the volume holds; nothing when it has none.
std::optional<FirmwareFileRecord> FileNamed(const EFI_GUID& name) {
  const bool erases_to_ones = ErasesToOnes(volume);
  size_t offset = 0;
  while (const auto file = NextFirmwareFile(volume, offset)) {
    if (file->name == name && file->type != EFI_FV_FILETYPE_FFS_PAD &&
        IsValid(*file, erases_to_ones)) {
      return file;
    }
  }
  return std::nullopt;
}

// Into the caller's buffer, or into a pool block for the caller when *buffer is null.
EFI_STATUS Deliver(ConstByteSpan content, void** buffer, size_t* size) {
  const size_t room = std::exchange(*size, content.size());
  if (!*buffer) {
    *buffer = AllocateCopyPool(content);
    return *buffer || content.empty() ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
  }
  CopyInto({static_cast<uint8_t*>(*buffer), room}, content);
  return room < content.size() ? EFI_WARN_BUFFER_TOO_SMALL : EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetVolumeAttributes(EFI_FIRMWARE_VOLUME2_PROTOCOL*, uint64_t* attributes) {
  if (!attributes) return EFI_INVALID_PARAMETER;
  *attributes = EFI_FV2_READ_ENABLE_CAP | EFI_FV2_READ_STATUS |
                (HeaderOf(volume).Attributes & EFI_FV2_ALIGNMENT);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetVolumeAttributes(EFI_FIRMWARE_VOLUME2_PROTOCOL*, uint64_t*) {
  return EFI_WRITE_PROTECTED;
}

EFI_STATUS EFIAPI ReadFile(EFI_FIRMWARE_VOLUME2_PROTOCOL*, const EFI_GUID* name, void** buffer,
                           size_t* size, uint8_t* type, uint32_t* attributes,
                           uint32_t* authentication) {
  if (!name || !size || !type || !attributes || !authentication) return EFI_INVALID_PARAMETER;
  const auto file = FileNamed(*name);
  if (!file) return EFI_NOT_FOUND;
  *type = file->type;
  *attributes = EFI_FV_FILE_ATTRIB_MEMORY_MAPPED;
  *authentication = 0;
  if (!buffer) {
    *size = file->content.size();
    return EFI_SUCCESS;
  }
  return Deliver(file->content, buffer, size);
}

// Sections are not nested in this volume's files: an encapsulated one is found as it stands.
EFI_STATUS EFIAPI ReadSection(EFI_FIRMWARE_VOLUME2_PROTOCOL*, const EFI_GUID* name,
                              uint8_t section_type, size_t instance, void** buffer, size_t* size,
                              uint32_t* authentication) {
  if (!name || !buffer || !size || !authentication) return EFI_INVALID_PARAMETER;
  const auto file = FileNamed(*name);
  if (!file || !HasSections(*file)) return EFI_NOT_FOUND;
  const auto section = FirmwareSectionIn(file->content, section_type, instance);
  if (!section) return EFI_NOT_FOUND;
  *authentication = 0;
  return Deliver(*section, buffer, size);
}

EFI_STATUS EFIAPI WriteFile(EFI_FIRMWARE_VOLUME2_PROTOCOL*, uint32_t, uint32_t, void*) {
  return EFI_WRITE_PROTECTED;
}

// The key is where the next file lies; zero, as a caller sets it, is the first.
EFI_STATUS EFIAPI GetNextFile(EFI_FIRMWARE_VOLUME2_PROTOCOL*, void* key, uint8_t* type,
                              EFI_GUID* name, uint32_t* attributes, size_t* size) {
  if (!key || !type || !name || !attributes || !size) return EFI_INVALID_PARAMETER;
  const bool erases_to_ones = ErasesToOnes(volume);
  size_t offset = 0;
  std::memcpy(&offset, key, sizeof(offset));
  while (const auto file = NextFirmwareFile(volume, offset)) {
    if (file->type == EFI_FV_FILETYPE_FFS_PAD || !IsValid(*file, erases_to_ones) ||
        (*type != EFI_FV_FILETYPE_ALL && *type != file->type)) {
      continue;
    }
    std::memcpy(key, &offset, sizeof(offset));
    *type = file->type;
    *name = file->name;
    *attributes = EFI_FV_FILE_ATTRIB_MEMORY_MAPPED;
    *size = file->content.size();
    return EFI_SUCCESS;
  }
  return EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI GetInfo(EFI_FIRMWARE_VOLUME2_PROTOCOL*, const EFI_GUID*, size_t*, void*) {
  return EFI_UNSUPPORTED;
}

EFI_STATUS EFIAPI SetInfo(EFI_FIRMWARE_VOLUME2_PROTOCOL*, const EFI_GUID*, size_t, const void*) {
  return EFI_WRITE_PROTECTED;
}

EFI_STATUS EFIAPI GetAttributes(EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL*, uint32_t* attributes) {
  if (!attributes) return EFI_INVALID_PARAMETER;
  if (volume.empty()) return EFI_NOT_READY;
  *attributes = HeaderOf(volume).Attributes;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetAttributes(EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL*, uint32_t*) {
  return EFI_ACCESS_DENIED;
}

EFI_STATUS EFIAPI GetPhysicalAddress(EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL*,
                                     EFI_PHYSICAL_ADDRESS* address) {
  if (!address) return EFI_INVALID_PARAMETER;
  if (volume.empty()) return EFI_NOT_READY;
  *address = reinterpret_cast<uintptr_t>(volume.data());
  return EFI_SUCCESS;
}

// Where block `lba` begins in the volume, how large it is and how many blocks of that size follow
// from it on, by the block map in the volume's header.
struct BlockPlace {
  size_t offset = 0;
  size_t size = 0;
  size_t count = 0;
};

std::optional<BlockPlace> PlaceOf(EFI_LBA lba) {
  if (volume.empty()) return std::nullopt;
  const auto header = HeaderOf(volume);
  ByteReader in(volume.first(std::min<size_t>(header.HeaderLength, volume.size())));
  in.Seek(sizeof(header));
  // The offset stays within the volume, so that the sizes of runs that an option wrote cannot add
  // up past it and round to a place within it.
  size_t offset = 0;
  for (auto run = in.Read<EFI_FV_BLOCK_MAP_ENTRY>(); in.ok() && run.NumBlocks && run.Length;
       run = in.Read<EFI_FV_BLOCK_MAP_ENTRY>()) {
    const size_t blocks_left = (volume.size() - offset) / run.Length;
    if (lba < run.NumBlocks) {
      if (lba >= blocks_left) return std::nullopt;
      return BlockPlace{offset + lba * run.Length, run.Length,
                        std::min<size_t>(run.NumBlocks, blocks_left) - lba};
    }
    if (run.NumBlocks > blocks_left) return std::nullopt;
    lba -= run.NumBlocks;
    offset += size_t{run.NumBlocks} * run.Length;
  }
  return std::nullopt;
}

EFI_STATUS EFIAPI GetBlockSize(EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL*, EFI_LBA lba, size_t* block_size,
                               size_t* block_count) {
  if (!block_size || !block_count) return EFI_INVALID_PARAMETER;
  const auto place = PlaceOf(lba);
  if (!place) return EFI_INVALID_PARAMETER;
  *block_size = place->size;
  *block_count = place->count;
  return EFI_SUCCESS;
}

// A read that runs past its block gives what the block holds.
EFI_STATUS EFIAPI Read(EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL*, EFI_LBA lba, size_t offset,
                       size_t* size, uint8_t* buffer) {
  if (!size || !buffer) return EFI_INVALID_PARAMETER;
  const auto place = PlaceOf(lba);
  if (!place || offset >= place->size) return EFI_BAD_BUFFER_SIZE;
  const size_t wanted = *size;
  *size = CopyInto({buffer, std::min(wanted, place->size - offset)},
                   volume.subspan(place->offset + offset));
  return *size < wanted ? EFI_BAD_BUFFER_SIZE : EFI_SUCCESS;
}

EFI_STATUS EFIAPI Write(EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL*, EFI_LBA, size_t, size_t*,
                        const uint8_t*) {
  return EFI_ACCESS_DENIED;
}

EFI_STATUS EFIAPI EraseBlocks(EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL*, ...) {
  return EFI_ACCESS_DENIED;
}

}  // namespace

bool IsSoundVolume(ConstByteSpan image) {
  const auto header = HeaderOf(image);
  if (header.Signature != EFI_FVH_SIGNATURE || header.FvLength != image.size() ||
      !HeaderAddsUp(image)) {
    return false;
  }
  size_t end = 0;
  for (size_t offset = 0; const auto file = NextFirmwareFile(image, offset); end = offset) {
    if (!ChecksumsHold(*file) || (HasSections(*file) && !SectionsFill(file->content))) {
      return false;
    }
  }
  if (end == 0) return false;
  // The files end where free space begins, or with the volume; what lies further on is not read.
  const size_t next = AlignUp(end, kFirmwareFileAlignment);
  const ConstByteSpan rest = image.subspan(std::min(next, image.size()));
  constexpr uint8_t kErasedToOnes = 0xFF, kErasedToZeros = 0x00;
  const uint8_t erased = ErasesToOnes(image) ? kErasedToOnes : kErasedToZeros;
  return rest.size() < sizeof(EFI_FFS_FILE_HEADER) ||
         std::ranges::all_of(rest.first(sizeof(EFI_FFS_FILE_HEADER)),
                             [&](uint8_t byte) { return byte == erased; });
}

EFI_STATUS TakeOverVolumeBlocks(EFI_HANDLE handle, ConstByteSpan image) {
  blocks_reader = {GetAttributes, SetAttributes, GetPhysicalAddress, GetBlockSize,
                   Read,          Write,         EraseBlocks,        nullptr};
  volume = image;
  auto* firmware_blocks = HandleProtocol<EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL>(handle);
  const EFI_STATUS status =
      firmware_blocks
          ? gBS->ReinstallProtocolInterface(handle, &EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL::kGuid,
                                            firmware_blocks, &blocks_reader)
          : InstallProtocol(handle, &blocks_reader);
  if (EFI_ERROR(status)) volume = {};
  return status;
}

EFI_STATUS InstallVolumeReader(EFI_HANDLE handle, ConstByteSpan image) {
  files_reader = {GetVolumeAttributes, SetVolumeAttributes, ReadFile, ReadSection, WriteFile,
                  GetNextFile,         sizeof(size_t),      nullptr,  GetInfo,     SetInfo};
  volume = image;
  const EFI_STATUS status = InstallProtocol(handle, &files_reader);
  files_reader_installed = !EFI_ERROR(status);
  if (!files_reader_installed) volume = {};
  return status;
}

void UninstallVolumeReader(EFI_HANDLE handle) {
  if (files_reader_installed) UninstallProtocol(handle, &files_reader);
  files_reader_installed = false;
  volume = {};
}

}  // namespace board
