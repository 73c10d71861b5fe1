// The names under which the user sees boot options.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/uefi/base.h"
#include "setup_core/boot/load_options.h"

// " (476940MB) " for the whole disk that the path leads to; nothing when it cannot be measured.
std::optional<std::u16string> GetDevicePathSizeText(const EFI_DEVICE_PATH_PROTOCOL* path);

// A legacy option goes by its first device.
std::u16string GetBootOptionDisplayName(const BOOT_OPTION& option);

// Adds the board's port and the drive's model to the options that name a partition.
void RenameDiskBootOptions();

// Nothing when the partition of the short-form path, or its disk, is not found.
std::optional<std::u16string> BuildDiskOptionName(const EFI_DEVICE_PATH_PROTOCOL* path,
                                                  std::u16string_view name);

std::u16string WithoutTrailingBlanks(std::u16string_view text);
