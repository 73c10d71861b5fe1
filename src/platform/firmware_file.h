// Sections of the files in the firmware volumes.
#pragma once

#include <optional>

#include "platform/uefi/firmware_volume.h"
#include "support/bytes.h"

// The content of a section, without its header, from the volume on `volume`.
std::optional<Bytes> ReadFirmwareSection(EFI_HANDLE volume, const EFI_GUID& file,
                                         uint8_t section_type, size_t instance = 0);

// The same from the first volume that has it.
std::optional<Bytes> ReadFirmwareFileSection(const EFI_GUID& file,
                                             uint8_t section_type = EFI_SECTION_RAW);

// The handle of the first volume that holds `file`, or null.
EFI_HANDLE FindFirmwareFile(const EFI_GUID& file);
