// Block devices and file systems.
#pragma once

#include "platform/uefi/base.h"

struct EFI_BLOCK_IO_MEDIA {
  uint32_t MediaId;
  bool RemovableMedia;
  bool MediaPresent;
  bool LogicalPartition;
  bool ReadOnly;
  bool WriteCaching;
  uint32_t BlockSize;
  uint32_t IoAlign;
  EFI_LBA LastBlock;
};
static_assert(offsetof(EFI_BLOCK_IO_MEDIA, LastBlock) == 24);

struct EFI_BLOCK_IO_PROTOCOL {
  static constexpr EFI_GUID kGuid = "964E5B21-6459-11D2-8E39-00A0C969723B"_guid;

  uint64_t Revision;
  EFI_BLOCK_IO_MEDIA* Media;
  EFI_STATUS(EFIAPI* Reset)(EFI_BLOCK_IO_PROTOCOL*, bool extended_verification);
  EFI_STATUS(EFIAPI* ReadBlocks)
  (EFI_BLOCK_IO_PROTOCOL*, uint32_t media_id, EFI_LBA, size_t size, void* buffer);
  EFI_STATUS(EFIAPI* WriteBlocks)
  (EFI_BLOCK_IO_PROTOCOL*, uint32_t media_id, EFI_LBA, size_t size, const void* buffer);
  EFI_STATUS(EFIAPI* FlushBlocks)(EFI_BLOCK_IO_PROTOCOL*);
};

struct EFI_DISK_IO_PROTOCOL {
  static constexpr EFI_GUID kGuid = "CE345171-BA0B-11D2-8E4F-00A0C969723B"_guid;

  uint64_t Revision;
  EFI_STATUS(EFIAPI* ReadDisk)
  (EFI_DISK_IO_PROTOCOL*, uint32_t media_id, uint64_t offset, size_t size, void* buffer);
  EFI_STATUS(EFIAPI* WriteDisk)
  (EFI_DISK_IO_PROTOCOL*, uint32_t media_id, uint64_t offset, size_t size, const void* buffer);
};

struct EFI_DISK_INFO_PROTOCOL {
  static constexpr EFI_GUID kGuid = "D432A67F-14DC-484B-B3BB-3F0291849327"_guid;

  EFI_GUID Interface;
  EFI_STATUS(EFIAPI* Inquiry)(EFI_DISK_INFO_PROTOCOL*, void* data, uint32_t* size);
  EFI_STATUS(EFIAPI* Identify)(EFI_DISK_INFO_PROTOCOL*, void* data, uint32_t* size);
  EFI_STATUS(EFIAPI* SenseData)
  (EFI_DISK_INFO_PROTOCOL*, void* data, uint32_t* size, uint8_t* count);
  EFI_STATUS(EFIAPI* WhichIde)(EFI_DISK_INFO_PROTOCOL*, uint32_t* channel, uint32_t* device);
};

inline constexpr EFI_GUID kDiskInfoIdeGuid = "5E948FE3-26D3-42B5-AF17-610287188DEC"_guid;
inline constexpr EFI_GUID kDiskInfoAhciGuid = "9E498932-4ABC-45AF-A34D-0247787BE7C6"_guid;
inline constexpr EFI_GUID kDiskInfoUsbGuid = "CB871572-C11A-47B5-B492-675EAFA77727"_guid;
inline constexpr EFI_GUID kDiskInfoNvmeGuid = "3AB14680-5D3F-4A4D-BCDC-CC380018C7F7"_guid;

struct EFI_LOAD_FILE_PROTOCOL {
  static constexpr EFI_GUID kGuid = "56EC3091-954C-11D2-8E3F-00A0C969723B"_guid;

  EFI_STATUS(EFIAPI* LoadFile)
  (EFI_LOAD_FILE_PROTOCOL*, const EFI_DEVICE_PATH_PROTOCOL*, bool boot_policy, size_t* size,
   void* buffer);
};

inline constexpr uint64_t EFI_FILE_MODE_READ = 0x01;
inline constexpr uint64_t EFI_FILE_MODE_WRITE = 0x02;
inline constexpr uint64_t EFI_FILE_MODE_CREATE = 0x8000000000000000;

inline constexpr uint64_t EFI_FILE_READ_ONLY = 0x01;
inline constexpr uint64_t EFI_FILE_HIDDEN = 0x02;
inline constexpr uint64_t EFI_FILE_SYSTEM = 0x04;
inline constexpr uint64_t EFI_FILE_DIRECTORY = 0x10;
inline constexpr uint64_t EFI_FILE_ARCHIVE = 0x20;

// SetPosition to this moves to the end of the file.
inline constexpr uint64_t kEndOfFilePosition = ~0ULL;

struct EFI_FILE_PROTOCOL {
  uint64_t Revision;
  EFI_STATUS(EFIAPI* Open)
  (EFI_FILE_PROTOCOL*, EFI_FILE_PROTOCOL** opened, const char16_t* name, uint64_t mode,
   uint64_t attributes);
  EFI_STATUS(EFIAPI* Close)(EFI_FILE_PROTOCOL*);
  EFI_STATUS(EFIAPI* Delete)(EFI_FILE_PROTOCOL*);
  EFI_STATUS(EFIAPI* Read)(EFI_FILE_PROTOCOL*, size_t* size, void* buffer);
  EFI_STATUS(EFIAPI* Write)(EFI_FILE_PROTOCOL*, size_t* size, const void* buffer);
  EFI_STATUS(EFIAPI* GetPosition)(EFI_FILE_PROTOCOL*, uint64_t* position);
  EFI_STATUS(EFIAPI* SetPosition)(EFI_FILE_PROTOCOL*, uint64_t position);
  EFI_STATUS(EFIAPI* GetInfo)(EFI_FILE_PROTOCOL*, const EFI_GUID* type, size_t* size, void* buffer);
  EFI_STATUS(EFIAPI* SetInfo)
  (EFI_FILE_PROTOCOL*, const EFI_GUID* type, size_t size, const void* buffer);
  EFI_STATUS(EFIAPI* Flush)(EFI_FILE_PROTOCOL*);
};

struct EFI_SIMPLE_FILE_SYSTEM_PROTOCOL {
  static constexpr EFI_GUID kGuid = "964E5B22-6459-11D2-8E39-00A0C969723B"_guid;

  uint64_t Revision;
  EFI_STATUS(EFIAPI* OpenVolume)(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL*, EFI_FILE_PROTOCOL** root);
};

struct EFI_FILE_INFO {
  static constexpr EFI_GUID kGuid = "09576E92-6D3F-11D2-8E39-00A0C969723B"_guid;

  uint64_t Size;
  uint64_t FileSize;
  uint64_t PhysicalSize;
  EFI_TIME CreateTime;
  EFI_TIME LastAccessTime;
  EFI_TIME ModificationTime;
  uint64_t Attribute;
  char16_t FileName[];
};
static_assert(offsetof(EFI_FILE_INFO, FileName) == 80);

struct EFI_FILE_SYSTEM_INFO {
  static constexpr EFI_GUID kGuid = "09576E93-6D3F-11D2-8E39-00A0C969723B"_guid;

  uint64_t Size;
  bool ReadOnly;
  uint64_t VolumeSize;
  uint64_t FreeSpace;
  uint32_t BlockSize;
  char16_t VolumeLabel[];
};
static_assert(offsetof(EFI_FILE_SYSTEM_INFO, VolumeLabel) == 36);

// Information that is just the label, as terminated UTF-16.
inline constexpr EFI_GUID kFileSystemVolumeLabelGuid = "DB47D7D3-FE81-11D3-9A35-0090273FC14D"_guid;

inline constexpr char16_t kRemovableMediaFileName[] = u"\\EFI\\BOOT\\BOOTX64.EFI";
