// What a drive is and where on the board it is plugged in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/uefi/base.h"

// The whole disk under a partition; the handle itself when there is none.
EFI_HANDLE GetChildBlockIoHandle(EFI_HANDLE handle);

// The name that the disk's driver gives it; empty when none does.
std::u16string GetAtaModelName(EFI_HANDLE handle);

// Ports count from 0. The seventh is the M.2 slot.
inline constexpr uint8_t kM2Port = 6;

// Nothing for NVMe drives and for drives on a controller that is not one of the board's.
std::optional<uint8_t> GetBoardPort(EFI_HANDLE disk);

// Whether the path leads through an add-on AHCI or NVMe controller rather than the chipset's.
bool ReadPciClassForPort(const EFI_DEVICE_PATH_PROTOCOL* path);
