// Fetches and decodes a picture from each of the places where one can be kept. Nothing is cached
// here, and every failure gives nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "SkBitmap.h"
#include "platform/uefi/base.h"

// `path` is a name of the file port.
std::optional<SkBitmap> DecodeImageFile(std::string_view path);

// The raw section of a firmware file.
std::optional<SkBitmap> DecodeFirmwareVolumeImage(const EFI_GUID& file);

std::optional<SkBitmap> DecodePackageImage(const EFI_GUID& package, uint16_t id);
