// Checks and writes firmware images. The platform has a resident instance, and every image carries
// a driver that installs one of its own.
#pragma once

#include "platform/uefi/services.h"

// The firmware file whose PE32 section is the image's driver.
inline constexpr EFI_GUID kFlashDriverFile = "97AF1D95-203C-42DE-8D6B-D13EB7E5A55A"_guid;

inline constexpr EFI_GUID kFirmwareCapsuleGuid = "4A3CA68B-7723-48FB-803D-578CC1FEC44D"_guid;

// What an image may start with.
struct [[gnu::packed]] FIRMWARE_CAPSULE_HEADER {
  EFI_CAPSULE_HEADER capsule;  // Of kFirmwareCapsuleGuid.
  uint16_t image_offset;
};
static_assert(sizeof(FIRMWARE_CAPSULE_HEADER) == 30);

// The texts describe the running firmware in the resident instance, and the image that was checked
// last in an image's own.
struct [[gnu::packed]] FLASH_IMAGE_INFO {
  uint8_t reserved0[25];
  const char* version_high;  // "40" of 4014.
  const char* version_low;
  uint8_t reserved41[8];
  const char* date;
  uint8_t reserved57[4];
  uint32_t* mode;
  const uint32_t* remaining_work;  // Counted down by Flash.
  const char* model;
  const char* last_error;
};
static_assert(offsetof(FLASH_IMAGE_INFO, version_high) == 25 &&
              offsetof(FLASH_IMAGE_INFO, date) == 49 && offsetof(FLASH_IMAGE_INFO, mode) == 61 &&
              offsetof(FLASH_IMAGE_INFO, last_error) == 85);

// The mode and the last argument with which the whole image is checked or written.
inline constexpr uint32_t kWholeImageFlashMode = 0x40101;
inline constexpr size_t kWholeImageFlashOptions = 16;

struct ImageFlashProtocol {
  static constexpr EFI_GUID kGuid = "87D4C966-0B3D-486B-8D53-E5D1C9D82E40"_guid;

  using Progress = void(EFIAPI*)();

  // Returns 0 on success. `image` is the whole file with any capsule header. No size is passed, so
  // the caller makes sure that the size which the image declares is its real one.
  using Operation = uint32_t(EFIAPI*)(const void* image, Progress progress, size_t options);

  uint64_t reserved;
  FLASH_IMAGE_INFO* info;
  Operation Flash;
  Operation Check;
};
static_assert(sizeof(ImageFlashProtocol) == 32);
