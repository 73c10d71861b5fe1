// Finding the device that an incomplete boot path means.
#pragma once

#include <optional>

#include "platform/device_path.h"

// The full path for one that begins with a partition's signature; nothing when no disk has it.
std::optional<DevicePath> ExpandHardDriveDevicePath(const DevicePathNode* path);

// The default loader on the volume that the path names: in full, or by the class or the serial
// number of a USB device. Nothing when there is no such volume.
std::optional<DevicePath> FindDefaultLoader(const DevicePathNode* path);

// Loads an image to boot it. One that the platform's policy refuses is not left loaded.
EFI_STATUS LoadBootImage(const DevicePathNode* path, EFI_HANDLE& image);
