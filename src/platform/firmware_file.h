// Sections of the files in the firmware volumes.
#pragma once

#include <optional>

#include "platform/uefi/firmware_volume.h"
#include "support/bytes.h"

// The content of a section, without its header, from the volume on `volume`: read in place when the
// volume is mapped and the section lies in the file as it is.
std::optional<Bytes> ReadFirmwareSection(EFI_HANDLE volume, const EFI_GUID& file,
                                         uint8_t section_type, size_t instance = 0);

// The same from the first volume that has it.
std::optional<Bytes> ReadFirmwareFileSection(const EFI_GUID& file,
                                             uint8_t section_type = EFI_SECTION_RAW);

// The handle of the first volume that holds `file`, or null.
EFI_HANDLE FindFirmwareFile(const EFI_GUID& file);

// The volume on `volume` as the firmware reads it from memory; nothing when it is not mapped.
// Reading a section through the volume's protocol makes the firmware keep a copy of the whole file
// for as long as it runs, which for a file with a large image costs megabytes; in place it costs
// nothing.
std::optional<ConstByteSpan> MappedFirmwareVolume(EFI_HANDLE volume);

// A file in the image of a volume, as its header gives it.
struct FirmwareFileRecord {
  EFI_GUID name{};
  uint8_t type = 0;
  ConstByteSpan header;
  ConstByteSpan content;  // What follows the header: the file's sections, unless it is a raw file.
};

// The file at `offset` in the image of a volume, 0 standing for its first, and sets `offset` to the
// next; nothing where the files end: at free space, or where a size does not fit.
std::optional<FirmwareFileRecord> NextFirmwareFile(ConstByteSpan volume, size_t& offset);

// The sections of `file` in the image of a volume; nothing when it has no such file or a size in
// it does not fit.
std::optional<ConstByteSpan> FirmwareFileIn(ConstByteSpan volume, const EFI_GUID& file);

// A section among a file's sections.
struct FirmwareSectionRecord {
  uint8_t type = 0;
  ConstByteSpan content;  // Without its header.
};

// The section at `offset` among a file's sections, which are not packed, and sets `offset` past
// it; nothing where none is left or a size does not fit.
std::optional<FirmwareSectionRecord> NextFirmwareSection(ConstByteSpan sections, size_t& offset);

// The content of the `instance`th section of that type among a file's sections, which are not
// packed; nothing when there is none or a size does not fit.
std::optional<ConstByteSpan> FirmwareSectionIn(ConstByteSpan sections, uint8_t type,
                                               size_t instance = 0);
