// The firmware's store of encoded pictures, by package and picture id.
#pragma once

#include "platform/uefi/base.h"

inline constexpr EFI_GUID kToolkitImagePackageGuid = "CC5840D2-D8EA-459E-BAF4-349AC710EBBE"_guid;

// The provider owns the data that it returns; it stays valid until the package is unloaded.
struct IMAGE_PACKAGE_PROTOCOL {
  static constexpr EFI_GUID kGuid = "DE97C321-8C29-4AA7-8543-18F4C3949A18"_guid;

  void* Reserved[16];
  EFI_STATUS(EFIAPI* LoadPackage)(IMAGE_PACKAGE_PROTOCOL*, const EFI_GUID* package);
  EFI_STATUS(EFIAPI* GetImage)
  (IMAGE_PACKAGE_PROTOCOL*, const EFI_GUID* package, uint32_t id, const uint8_t** data,
   size_t* size);
  EFI_STATUS(EFIAPI* UnloadPackage)(IMAGE_PACKAGE_PROTOCOL*, const EFI_GUID* package);
  // One frame of a picture that has `frame_count` of them.
  EFI_STATUS(EFIAPI* GetImageFrame)
  (IMAGE_PACKAGE_PROTOCOL*, const EFI_GUID* package, uint32_t id, uint32_t frame_count,
   int32_t index, const uint8_t** data, size_t* size);
};
static_assert(offsetof(IMAGE_PACKAGE_PROTOCOL, LoadPackage) == 0x80);
static_assert(offsetof(IMAGE_PACKAGE_PROTOCOL, GetImageFrame) == 0x98);
