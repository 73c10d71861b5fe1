#include "platform/firmware_file.h"

#include "platform/pool.h"
#include "platform/protocol.h"
#include "support/byte_reader.h"

namespace {

// A size field holds this when the true size follows the header.
constexpr uint32_t kLargeSectionMark = 0xFFFFFF;

}  // namespace

std::optional<Bytes> ReadFirmwareSection(EFI_HANDLE volume, const EFI_GUID& file,
                                         uint8_t section_type, size_t instance) {
  // In place where that can be done: through the protocol the firmware would keep the whole file
  // until the operating system takes over, and the setup's pictures and fonts are megabytes. A
  // section that is packed is left to the protocol.
  if (const auto mapped = MappedFirmwareVolume(volume)) {
    const auto sections = FirmwareFileIn(*mapped, file);
    if (const auto section =
            sections ? FirmwareSectionIn(*sections, section_type, instance) : std::nullopt) {
      return CopyBytes(*section);
    }
  }
  auto* reader = HandleProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(volume);
  void* data = nullptr;
  size_t size = 0;
  uint32_t authentication = 0;
  if (!reader || EFI_ERROR(reader->ReadSection(reader, &file, section_type, instance, &data, &size,
                                               &authentication))) {
    return std::nullopt;
  }
  const PoolPtr<uint8_t> owner(static_cast<uint8_t*>(data));
  return CopyBytes({owner.get(), size});
}

std::optional<Bytes> ReadFirmwareFileSection(const EFI_GUID& file, uint8_t section_type) {
  for (EFI_HANDLE volume : LocateHandles<EFI_FIRMWARE_VOLUME2_PROTOCOL>()) {
    if (auto section = ReadFirmwareSection(volume, file, section_type)) return section;
  }
  return std::nullopt;
}

EFI_HANDLE FindFirmwareFile(const EFI_GUID& file) {
  for (EFI_HANDLE volume : LocateHandles<EFI_FIRMWARE_VOLUME2_PROTOCOL>()) {
    auto* reader = HandleProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(volume);
    size_t size = 0;
    uint8_t type = 0;
    uint32_t attributes = 0;
    uint32_t authentication = 0;
    if (!EFI_ERROR(
            reader->ReadFile(reader, &file, nullptr, &size, &type, &attributes, &authentication)))
      return volume;
  }
  return nullptr;
}

std::optional<ConstByteSpan> MappedFirmwareVolume(EFI_HANDLE volume) {
  auto* blocks = HandleProtocol<EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL>(volume);
  EFI_PHYSICAL_ADDRESS address = 0;
  if (!blocks || EFI_ERROR(blocks->GetPhysicalAddress(blocks, &address)) || address == 0) {
    return std::nullopt;
  }
  const auto* header = reinterpret_cast<const EFI_FIRMWARE_VOLUME_HEADER*>(address);
  if (header->Signature != EFI_FVH_SIGNATURE || header->FvLength < sizeof(*header)) {
    return std::nullopt;
  }
  return ConstByteSpan(reinterpret_cast<const uint8_t*>(address), header->FvLength);
}

std::optional<FirmwareFileRecord> NextFirmwareFile(ConstByteSpan volume, size_t& offset) {
  if (offset == 0) {
    ByteReader reader(volume);
    const auto header = reader.Read<EFI_FIRMWARE_VOLUME_HEADER>();
    if (!reader.ok() || header.HeaderLength == 0) return std::nullopt;
    offset = header.HeaderLength;
  }
  if (offset > volume.size()) return std::nullopt;
  const size_t at = AlignUp(offset, kFirmwareFileAlignment);
  if (at > volume.size()) return std::nullopt;
  ByteReader in(volume.subspan(at));
  const auto file_header = in.Read<EFI_FFS_FILE_HEADER>();
  size_t header_size = sizeof(file_header);
  uint64_t size = file_header.Size;
  if (file_header.Attributes & FFS_ATTRIB_LARGE_FILE) {
    size = in.Le64();
    header_size += sizeof(uint64_t);
  }
  // Free space reads as 0xFF, and ends the list of files.
  if (!in.ok() || size < header_size || size > volume.size() - at) return std::nullopt;
  offset = at + size;
  return FirmwareFileRecord{.name = file_header.Name,
                            .type = file_header.Type,
                            .header = volume.subspan(at, header_size),
                            .content = volume.subspan(at + header_size, size - header_size)};
}

std::optional<ConstByteSpan> FirmwareFileIn(ConstByteSpan volume, const EFI_GUID& file) {
  size_t offset = 0;
  while (const auto found = NextFirmwareFile(volume, offset)) {
    if (found->name == file) return found->content;
  }
  return std::nullopt;
}

std::optional<FirmwareSectionRecord> NextFirmwareSection(ConstByteSpan sections, size_t& offset) {
  if (offset > sections.size()) return std::nullopt;
  const size_t at = AlignUp(offset, kFirmwareSectionAlignment);
  if (at > sections.size()) return std::nullopt;
  ByteReader in(sections.subspan(at));
  const auto header = in.Read<EFI_COMMON_SECTION_HEADER>();
  size_t header_size = sizeof(header);
  size_t size = header.Size;
  if (size == kLargeSectionMark) {
    size = in.Le32();
    header_size += sizeof(uint32_t);
  }
  if (!in.ok() || size < header_size || size > sections.size() - at) return std::nullopt;
  offset = at + size;
  return FirmwareSectionRecord{.type = static_cast<uint8_t>(header.Type),
                               .content = sections.subspan(at + header_size, size - header_size)};
}

std::optional<ConstByteSpan> FirmwareSectionIn(ConstByteSpan sections, uint8_t type,
                                               size_t instance) {
  size_t offset = 0;
  while (const auto section = NextFirmwareSection(sections, offset)) {
    if (section->type == type && instance-- == 0) return section->content;
  }
  return std::nullopt;
}
