// The kinds of DeviceFile. Each opener gives null on failure.
#pragma once

#include <optional>
#include <string>

#include "toolkit/files/device_file.h"

std::unique_ptr<DeviceFile> OpenFileSystemFile(EFI_HANDLE device, std::string_view path,
                                               OpenMode mode);

// The label of the file system on a device; empty when it has none.
std::u16string GetVolumeLabel(EFI_HANDLE device);

// `section_type` 0 is the whole file, and an empty name the whole volume.
std::unique_ptr<DeviceFile> OpenFirmwareVolumeFile(EFI_HANDLE volume, std::string_view name,
                                                   uint8_t section_type);

// A length of 0 reaches to the end of the address space or device.
std::unique_ptr<DeviceFile> OpenMemoryRange(uint64_t start, uint64_t length);
std::unique_ptr<DeviceFile> OpenBlockRange(EFI_HANDLE device, uint64_t start, uint64_t length);

std::unique_ptr<DeviceFile> OpenLoadFileDevice(EFI_HANDLE device);
