/*
 * Holds firmware volumes as lists of files in memory and publishes each one on its own handle,
 * with a device path and the Firmware Volume 2 protocol. Files come either from sections added one
 * by one or from a packed volume, which is parsed once and copied. Reads then work on the stored
 * bodies, and sections are found by walking a body from its start.
 */
#include "simulator/services/firmware_volumes.h"

#include "platform/pool.h"
#include "platform/protocol.h"
#include "simulator/services/handles.h"
#include "support/byte_reader.h"
#include "support/byte_writer.h"

namespace sim {
namespace {

constexpr EFI_GUID kBuiltinVolumeName = "0D7A51C4-3B86-4E2F-9A10-5C64E8B27F93"_guid;
constexpr uint8_t kErasedFileType = 0xFF;

EFI_STATUS Deliver(ConstByteSpan content, void** buffer, size_t* size) {
  // The caller's capacity is taken and replaced by the full size in one step. With room for 4
  // bytes and content of 10, *size becomes 10 and the result is a warning, which is not an error
  // status.
  const size_t room = std::exchange(*size, content.size());
  if (!*buffer) {
    *buffer = AllocateCopyPool(content);
    return EFI_SUCCESS;
  }
  CopyInto({static_cast<uint8_t*>(*buffer), room}, content);
  return room < content.size() ? EFI_WARN_BUFFER_TOO_SMALL : EFI_SUCCESS;
}

}  // namespace

FirmwareVolume::FirmwareVolume(DevicePath path) : path_(std::move(path)) {
  interface_.GetVolumeAttributes = kUnsupported;
  interface_.ReadFile = kMethod<&FirmwareVolume::ReadFile>;
  interface_.ReadSection = kMethod<&FirmwareVolume::ReadSection>;
  interface_.GetNextFile = kMethod<&FirmwareVolume::GetNextFile>;
  interface_.KeySize = sizeof(size_t);
  // The first call creates the handle, as handle_ is still null; the second adds to it.
  InstallProtocol(handle_, path_.get());
  InstallProtocol(handle_, interface_.get());
}

void FirmwareVolume::AddSection(const EFI_GUID& file, uint8_t section_type, ConstByteSpan content) {
  if (!Find(file)) files_.push_back({file, EFI_FV_FILETYPE_FREEFORM, {}});
  // Looked up again because adding a file may have moved the others in the vector.
  Bytes& body = Find(file)->body;
  // The padding goes before the new section and is not counted in any section's size. With 4-byte
  // alignment and a 4-byte header, 5 bytes of content end at 9 and the next section starts at 12.
  body.resize(AlignUp(body.size(), kFirmwareSectionAlignment));
  const auto size = static_cast<uint32_t>(sizeof(EFI_COMMON_SECTION_HEADER) + content.size());
  body = ByteWriter()
             .Append(body)
             .Write(EFI_COMMON_SECTION_HEADER{size, section_type})
             .Append(content)
             .Take();
}

// Files read before a malformed one stay in the list, so a caller that gets false should drop the
// volume.
bool FirmwareVolume::AddFilesOf(ConstByteSpan volume) {
  const auto header = ByteReader(volume).Read<EFI_FIRMWARE_VOLUME_HEADER>();
  if (header.Signature != EFI_FVH_SIGNATURE || header.FvLength > volume.size()) return false;
  ByteReader in(volume.first(header.FvLength));
  size_t next = header.HeaderLength;
  // An extended header, where present, moves the start of the first file to behind it.
  if (header.ExtHeaderOffset != 0) {
    in.Seek(header.ExtHeaderOffset);
    next = header.ExtHeaderOffset + in.Read<EFI_FIRMWARE_VOLUME_EXT_HEADER>().ExtHeaderSize;
  }
  while (AlignUp(next, kFirmwareFileAlignment) + sizeof(EFI_FFS_FILE_HEADER) <= header.FvLength) {
    // Offsets are aligned relative to the start of the volume: with 8-byte alignment, a file that
    // ends at 102 is followed by one at 104.
    in.Seek(AlignUp(next, kFirmwareFileAlignment));
    const auto file = in.Read<EFI_FFS_FILE_HEADER>();
    // A header of erased bytes marks the free space behind the last file.
    if (file.Type == kErasedFileType) break;
    // The size in the header counts the header too.
    const ConstByteSpan body = in.Bytes(file.Size - sizeof(file));
    if (!in.ok()) return false;
    if (file.Type != EFI_FV_FILETYPE_FFS_PAD)
      files_.push_back({file.Name, file.Type, CopyBytes(body)});
    next = in.position();
  }
  return in.ok();
}

EFI_STATUS FirmwareVolume::ReadFile(const EFI_GUID* name, void** buffer, size_t* size,
                                    uint8_t* type, uint32_t* attributes, uint32_t* authentication) {
  const File* file = Find(*name);
  if (!file) return EFI_NOT_FOUND;
  *type = file->type;
  *attributes = *authentication = 0;
  // A null `buffer` asks for the size and type only, while a null `*buffer` asks for an allocated
  // copy.
  if (buffer) return Deliver(file->body, buffer, size);
  *size = file->body.size();
  return EFI_SUCCESS;
}

EFI_STATUS FirmwareVolume::ReadSection(const EFI_GUID* name, uint8_t type, size_t instance,
                                       void** buffer, size_t* size, uint32_t* authentication) {
  const File* file = Find(*name);
  if (!file || file->type == EFI_FV_FILETYPE_RAW) return EFI_NOT_FOUND;
  *authentication = 0;
  for (ByteReader in(file->body); in.ok();
       in.Seek(AlignUp(in.position(), kFirmwareSectionAlignment))) {
    const auto section = in.Read<EFI_COMMON_SECTION_HEADER>();
    const ConstByteSpan content = in.Bytes(section.Size - sizeof(section));
    // The order of the tests matters: `instance` counts down only on sections of the wanted type,
    // so instance 1 is the second match.
    if (in.ok() && section.Type == type && instance-- == 0) return Deliver(content, buffer, size);
  }
  return EFI_NOT_FOUND;
}

EFI_STATUS FirmwareVolume::GetNextFile(void* key, uint8_t* type, EFI_GUID* name,
                                       uint32_t* attributes, size_t* size) {
  // The caller's key is the index of the next file to look at and must start at zero.
  for (size_t& next = *static_cast<size_t*>(key); next < files_.size();) {
    const File& file = files_[next++];
    if (*type != EFI_FV_FILETYPE_ALL && *type != file.type) continue;
    *type = file.type;
    *name = file.name;
    *attributes = 0;
    *size = file.body.size();
    return EFI_SUCCESS;
  }
  return EFI_NOT_FOUND;
}

// Finds the first of several files with the same name. The pointer holds only until a file is
// added.
FirmwareVolume::File* FirmwareVolume::Find(const EFI_GUID& name) {
  for (File& file : files_) {
    if (file.name == name) return &file;
  }
  return nullptr;
}

FirmwareVolumes::FirmwareVolumes() {
  dxe_services_.Dispatch = Answer<EFI_NOT_FOUND>();
  dxe_services_.ProcessFirmwareVolume = kService<&FirmwareVolumes::Process>;
  gBS->InstallConfigurationTable(&EFI_DXE_SERVICES::kGuid, &dxe_services_);
  // The built-in volume must be added first, since builtin() returns the front of the list.
  volumes_.emplace_back(
      DevicePath().AppendNode(MEDIA_FW_VOL_DEVICE_PATH{.FvName = kBuiltinVolumeName}));
}

EFI_STATUS FirmwareVolumes::Process(const void* header, size_t size, EFI_HANDLE* handle) {
  const auto address = reinterpret_cast<uintptr_t>(header);
  // The end address is inclusive: 0x1000 bytes at 0x80000000 end at 0x80000FFF. A list keeps each
  // volume in place, which its published interface pointers depend on.
  FirmwareVolume& volume = volumes_.emplace_back(DevicePath().AppendNode(
      MEMMAP_DEVICE_PATH{{}, EfiMemoryMappedIO, address, address + size - 1}));
  if (volume.AddFilesOf({static_cast<const uint8_t*>(header), size})) {
    *handle = volume.handle();
    return EFI_SUCCESS;
  }
  // The protocols were published on construction, so they must go before the volume does, or the
  // handle database would keep pointers into freed memory.
  Handles::Get().Remove(volume.handle());
  volumes_.pop_back();
  return EFI_VOLUME_CORRUPTED;
}

}  // namespace sim
