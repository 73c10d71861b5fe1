// The board's flash chip: a raw drive that starts with the firmware volume and is otherwise 0xFF.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/uefi/base.h"
#include "support/bytes.h"

namespace board {

// The name in the extended header of every volume that tools/pack_volume.py makes.
inline constexpr EFI_GUID kFlashVolumeName = "A7D3E5B1-4C26-4F98-8E0B-51C9F2647D3A"_guid;

// Where the memory that a 64-bit Linux kernel is decompressed into begins; it needs one free run of
// 64 MiB above, which what the board keeps below leaves alone.
inline constexpr EFI_PHYSICAL_ADDRESS kLowMemoryEnd = 16 << 20;

// Writes go by whole sectors.
inline constexpr size_t kFlashSectorSize = 4096;

// Finds the medium among the connected drives.
EFI_STATUS FindFlashMedium();

// Finds it, and publishes a copy of its volume to the firmware.
EFI_STATUS MountFlashMedium();

// The handle with the volume's Firmware Volume 2 protocol; null before the medium is mounted.
EFI_HANDLE FlashVolumeHandle();

// A section of a file in the mounted copy of the volume, in place; lasts as long as the firmware
// runs.
std::optional<ConstByteSpan> FlashVolumeSection(const EFI_GUID& file, uint8_t section_type);

// The medium's size in bytes; 0 before it is found.
uint64_t FlashSize();

// Offset and size are multiples of kFlashSectorSize. A write reaches the drive before it returns;
// the mounted volume is a copy, so it takes effect at the next boot.
EFI_STATUS ReadFlash(uint64_t offset, std::span<uint8_t> data);
EFI_STATUS WriteFlash(uint64_t offset, std::span<const uint8_t> data);

}  // namespace board
