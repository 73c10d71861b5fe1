// The format of "LegacyDevOrder": one group of devices for each legacy boot option.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/uefi/base.h"

inline constexpr EFI_GUID kLegacyOrderGuid = "A56074DB-65FE-45F7-BD21-2D2BDD8E9652"_guid;
inline constexpr char16_t kLegacyOrderName[] = u"LegacyDevOrder";

// The device paths of the disabled devices, back to back.
inline constexpr EFI_GUID kDisabledDevicesGuid = "B4909CF3-7B93-4751-9BD8-5BA8220B9BB2"_guid;
inline constexpr char16_t kDisabledDevicesName[] = u"DisabledDevs";

// An entry is an index into the BBS table; these bits mark the device as disabled.
inline constexpr uint16_t kLegacyEntryDisabled = 0xFF00;

struct LEGACY_DEV_ORDER_GROUP {
  static constexpr size_t kHeaderSize = 6;  // The type and the length field.

  uint32_t device_type = 0;
  std::vector<uint16_t> entries;
  size_t offset = 0;  // Where the group was read from.

  size_t size() const { return kHeaderSize + entries.size() * sizeof(uint16_t); }
};

// The group at `offset`; nothing when its length is invalid or it runs past the image.
std::optional<LEGACY_DEV_ORDER_GROUP> ReadLegacyGroup(std::span<const uint8_t> image,
                                                      size_t offset);

// The groups of an image, up to the first invalid one.
std::vector<LEGACY_DEV_ORDER_GROUP> ReadLegacyGroups(std::span<const uint8_t> image);

void AppendLegacyGroup(std::vector<uint8_t>& image, const LEGACY_DEV_ORDER_GROUP& group);
