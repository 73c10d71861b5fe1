// The Compatibility Support Module's interface, as far as the legacy boot order needs it.
#pragma once

#include "platform/uefi/base.h"

struct EFI_DEVICE_PATH_PROTOCOL;

// BIOS Boot Specification device types.
inline constexpr uint16_t kBbsFloppy = 1;
inline constexpr uint16_t kBbsHardDisk = 2;
inline constexpr uint16_t kBbsCdRom = 3;
inline constexpr uint16_t kBbsPcmcia = 4;
inline constexpr uint16_t kBbsUsb = 5;
inline constexpr uint16_t kBbsEmbeddedNetwork = 6;
inline constexpr uint16_t kBbsBootEntryVector = 0x80;

// Priorities count up from 0, which boots first.
inline constexpr uint16_t kBbsDoNotBootFrom = 0xFFFC;
inline constexpr uint16_t kBbsIgnoreEntry = 0xFFFD;
inline constexpr uint16_t kBbsUnprioritized = 0xFFFE;
inline constexpr uint16_t kBbsLowestPriority = 0xFFFF;

struct [[gnu::packed]] BBS_TABLE {
  uint16_t boot_priority;
  uint32_t bus;
  uint32_t device;
  uint32_t function;
  uint8_t class_code;
  uint8_t subclass;
  uint16_t manufacturer_offset;
  uint16_t manufacturer_segment;
  uint16_t device_type;
  uint16_t status_flags;
  uint16_t boot_handler_offset;
  uint16_t boot_handler_segment;
  uint16_t description_offset;  // With the segment: an ASCII text below 1 MiB, or 0.
  uint16_t description_segment;
  uint32_t interrupt_handlers[5];
  uint8_t assigned_drive_number;
  uint32_t further_handlers[2];
  EFI_HANDLE handle;  // The platform keeps the device's handle in the two vendor words.
};
static_assert(sizeof(BBS_TABLE) == 69);
static_assert(offsetof(BBS_TABLE, device_type) == 20);
static_assert(offsetof(BBS_TABLE, description_offset) == 28);
static_assert(offsetof(BBS_TABLE, assigned_drive_number) == 52);
static_assert(offsetof(BBS_TABLE, handle) == 61);

// One IDE channel with the IDENTIFY data of its two drives.
struct [[gnu::packed]] HDD_INFO {
  uint8_t controller[0x15];
  uint16_t identify[2][256];
};
static_assert(sizeof(HDD_INFO) == 0x415);

struct EFI_LEGACY_BIOS_PROTOCOL {
  static constexpr EFI_GUID kGuid = "DB9A1E3D-45CB-4ABB-853B-E5387FDB2E2D"_guid;

  void* Int86;
  void* FarCall86;
  void* CheckPciRom;
  void* InstallPciRom;
  // Boots by the priorities in the BBS table; returns only when that fails.
  EFI_STATUS(EFIAPI* LegacyBoot)
  (EFI_LEGACY_BIOS_PROTOCOL* self, const EFI_DEVICE_PATH_PROTOCOL* bbs_path,
   uint32_t load_options_size, const void* load_options);
  void* UpdateKeyboardLedStatus;
  // Both tables stay the provider's; the caller may change the priorities.
  EFI_STATUS(EFIAPI* GetBbsInfo)
  (EFI_LEGACY_BIOS_PROTOCOL* self, uint16_t* hdd_count, HDD_INFO** hdd_info, uint16_t* bbs_count,
   BBS_TABLE** bbs_table);
};
