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

// The sections of `file` in the image of a volume; nothing when it has no such file or a size in
// it does not fit.
std::optional<ConstByteSpan> FirmwareFileIn(ConstByteSpan volume, const EFI_GUID& file);

// The content of the `instance`th section of that type among a file's sections, which are not
// packed; nothing when there is none or a size does not fit.
std::optional<ConstByteSpan> FirmwareSectionIn(ConstByteSpan sections, uint8_t type,
                                               size_t instance = 0);
