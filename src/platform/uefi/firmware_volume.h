// Firmware volumes: their layout in flash and the protocols that read them.
#pragma once

#include "platform/uefi/base.h"

inline constexpr uint32_t EFI_FVH_SIGNATURE = 0x4856465F;  // "_FVH"
inline constexpr EFI_GUID kFirmwareFileSystem2Guid = "8C8CE578-8A3D-4F1C-9935-896185C32DD3"_guid;

// Attributes of a volume in its header, and of its block protocol.
inline constexpr uint32_t EFI_FVB2_READ_ENABLED_CAP = 0x00000002;
inline constexpr uint32_t EFI_FVB2_READ_STATUS = 0x00000004;
inline constexpr uint32_t EFI_FVB2_MEMORY_MAPPED = 0x00000400;
inline constexpr uint32_t EFI_FVB2_ERASE_POLARITY = 0x00000800;
inline constexpr uint32_t EFI_FVB2_ALIGNMENT = 0x001F0000;

// Attributes of a volume as its Firmware Volume 2 protocol gives them.
inline constexpr uint64_t EFI_FV2_READ_ENABLE_CAP = 0x00000002;
inline constexpr uint64_t EFI_FV2_READ_STATUS = 0x00000004;
inline constexpr uint64_t EFI_FV2_ALIGNMENT = 0x001F0000;

// Attributes of a file as that protocol gives them.
inline constexpr uint32_t EFI_FV_FILE_ATTRIB_MEMORY_MAPPED = 0x00000200;

// The block map follows.
struct [[gnu::packed]] EFI_FIRMWARE_VOLUME_HEADER {
  uint8_t ZeroVector[16];
  EFI_GUID FileSystemGuid;
  uint64_t FvLength;
  uint32_t Signature;
  uint32_t Attributes;
  uint16_t HeaderLength;
  uint16_t Checksum;
  uint16_t ExtHeaderOffset;
  uint8_t Reserved;
  uint8_t Revision;
};
static_assert(sizeof(EFI_FIRMWARE_VOLUME_HEADER) == 56);

struct [[gnu::packed]] EFI_FV_BLOCK_MAP_ENTRY {
  uint32_t NumBlocks;
  uint32_t Length;
};

struct [[gnu::packed]] EFI_FIRMWARE_VOLUME_EXT_HEADER {
  EFI_GUID FvName;
  uint32_t ExtHeaderSize;
};

struct [[gnu::packed]] EFI_FFS_FILE_HEADER {
  EFI_GUID Name;
  uint16_t IntegrityCheck;
  uint8_t Type;
  uint8_t Attributes;
  uint32_t Size : 24;
  uint32_t State : 8;
};
static_assert(sizeof(EFI_FFS_FILE_HEADER) == 24);

// Its 64-bit size follows the header.
inline constexpr uint8_t FFS_ATTRIB_LARGE_FILE = 0x01;
// IntegrityCheck's high byte makes the sum of the file's content 0; without, it holds
// FFS_FIXED_CHECKSUM.
inline constexpr uint8_t FFS_ATTRIB_CHECKSUM = 0x40;
inline constexpr uint8_t FFS_FIXED_CHECKSUM = 0xAA;

// A file's state bits, which are inverted in a volume whose erased bytes read as ones.
inline constexpr uint8_t EFI_FILE_HEADER_CONSTRUCTION = 0x01;
inline constexpr uint8_t EFI_FILE_HEADER_VALID = 0x02;
inline constexpr uint8_t EFI_FILE_DATA_VALID = 0x04;
inline constexpr uint8_t EFI_FILE_DELETED = 0x10;
inline constexpr uint8_t EFI_FILE_HEADER_INVALID = 0x20;

struct [[gnu::packed]] EFI_COMMON_SECTION_HEADER {
  uint32_t Size : 24;
  uint32_t Type : 8;
};
static_assert(sizeof(EFI_COMMON_SECTION_HEADER) == 4);

inline constexpr size_t kFirmwareFileAlignment = 8;
inline constexpr size_t kFirmwareSectionAlignment = 4;

inline constexpr uint8_t EFI_FV_FILETYPE_ALL = 0x00;
inline constexpr uint8_t EFI_FV_FILETYPE_RAW = 0x01;
inline constexpr uint8_t EFI_FV_FILETYPE_FREEFORM = 0x02;
inline constexpr uint8_t EFI_FV_FILETYPE_DRIVER = 0x07;
inline constexpr uint8_t EFI_FV_FILETYPE_APPLICATION = 0x09;
inline constexpr uint8_t EFI_FV_FILETYPE_FIRMWARE_VOLUME_IMAGE = 0x0B;
inline constexpr uint8_t EFI_FV_FILETYPE_FFS_PAD = 0xF0;

inline constexpr uint8_t EFI_SECTION_ALL = 0x00;
inline constexpr uint8_t EFI_SECTION_COMPRESSION = 0x01;
inline constexpr uint8_t EFI_SECTION_GUID_DEFINED = 0x02;
inline constexpr uint8_t EFI_SECTION_PE32 = 0x10;
inline constexpr uint8_t EFI_SECTION_USER_INTERFACE = 0x15;
inline constexpr uint8_t EFI_SECTION_FIRMWARE_VOLUME_IMAGE = 0x17;
inline constexpr uint8_t EFI_SECTION_FREEFORM_SUBTYPE_GUID = 0x18;
inline constexpr uint8_t EFI_SECTION_RAW = 0x19;

struct EFI_FIRMWARE_VOLUME2_PROTOCOL {
  static constexpr EFI_GUID kGuid = "220E73B6-6BDB-4413-8405-B974B108619A"_guid;

  EFI_STATUS(EFIAPI* GetVolumeAttributes)(EFI_FIRMWARE_VOLUME2_PROTOCOL*, uint64_t* attributes);
  EFI_STATUS(EFIAPI* SetVolumeAttributes)(EFI_FIRMWARE_VOLUME2_PROTOCOL*, uint64_t* attributes);
  // The two reads allocate when *buffer is null.
  EFI_STATUS(EFIAPI* ReadFile)
  (EFI_FIRMWARE_VOLUME2_PROTOCOL*, const EFI_GUID* name, void** buffer, size_t* size, uint8_t* type,
   uint32_t* attributes, uint32_t* authentication);
  EFI_STATUS(EFIAPI* ReadSection)
  (EFI_FIRMWARE_VOLUME2_PROTOCOL*, const EFI_GUID* name, uint8_t section_type, size_t instance,
   void** buffer, size_t* size, uint32_t* authentication);
  EFI_STATUS(EFIAPI* WriteFile)
  (EFI_FIRMWARE_VOLUME2_PROTOCOL*, uint32_t count, uint32_t policy, void* files);
  EFI_STATUS(EFIAPI* GetNextFile)
  (EFI_FIRMWARE_VOLUME2_PROTOCOL*, void* key, uint8_t* type, EFI_GUID* name, uint32_t* attributes,
   size_t* size);
  uint32_t KeySize;
  EFI_HANDLE ParentHandle;
  EFI_STATUS(EFIAPI* GetInfo)
  (EFI_FIRMWARE_VOLUME2_PROTOCOL*, const EFI_GUID* type, size_t* size, void* buffer);
  EFI_STATUS(EFIAPI* SetInfo)
  (EFI_FIRMWARE_VOLUME2_PROTOCOL*, const EFI_GUID* type, size_t size, const void* buffer);
};

struct EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL {
  static constexpr EFI_GUID kGuid = "8F644FA9-E850-4DB1-9CE2-0B44698E8DA4"_guid;

  EFI_STATUS(EFIAPI* GetAttributes)(EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL*, uint32_t* attributes);
  EFI_STATUS(EFIAPI* SetAttributes)(EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL*, uint32_t* attributes);
  EFI_STATUS(EFIAPI* GetPhysicalAddress)
  (EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL*, EFI_PHYSICAL_ADDRESS*);
  EFI_STATUS(EFIAPI* GetBlockSize)
  (EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL*, EFI_LBA, size_t* block_size, size_t* block_count);
  EFI_STATUS(EFIAPI* Read)
  (EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL*, EFI_LBA, size_t offset, size_t* size, uint8_t* buffer);
  EFI_STATUS(EFIAPI* Write)
  (EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL*, EFI_LBA, size_t offset, size_t* size,
   const uint8_t* buffer);
  EFI_STATUS(EFIAPI* EraseBlocks)(EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL*, ...);
  EFI_HANDLE ParentHandle;
};

struct EFI_DECOMPRESS_PROTOCOL {
  static constexpr EFI_GUID kGuid = "D8117CFE-94A6-11D4-9A3A-0090273FC14D"_guid;

  EFI_STATUS(EFIAPI* GetInfo)
  (EFI_DECOMPRESS_PROTOCOL*, const void* source, uint32_t source_size, uint32_t* destination_size,
   uint32_t* scratch_size);
  EFI_STATUS(EFIAPI* Decompress)
  (EFI_DECOMPRESS_PROTOCOL*, const void* source, uint32_t source_size, void* destination,
   uint32_t destination_size, void* scratch, uint32_t scratch_size);
};

// Installed under the GUID of the sections that it opens.
struct EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL {
  // The content is a pool block for the caller to free.
  EFI_STATUS(EFIAPI* ExtractSection)
  (const EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL*, const void* section, void** content, size_t* size,
   uint32_t* authentication);
};

// The customary kinds of GUID-defined section.
inline constexpr EFI_GUID kGuidedSectionKinds[] = {
    "FC1BCDB0-7D31-49AA-936A-A4600D9DD083"_guid,  // CRC-32
    "EE4E5898-3914-4259-9D6E-DC7BD79403CF"_guid,  // LZMA
    "D42AE6BD-1352-4BFB-909A-CA72A6EAE889"_guid,  // LZMA behind the x86 branch filter
    "A31280AD-481E-41B6-95E8-127F4C984779"_guid,  // The standard compression with a larger window
    "3D532050-5CDA-4FD0-879E-0F7F630D5AFB"_guid,  // Brotli
    "A7717414-C616-4977-9420-844712A735BF"_guid,  // Signed with RSA-2048 and SHA-256
};

// A configuration table, not a protocol.
struct EFI_DXE_SERVICES {
  static constexpr EFI_GUID kGuid = "05AD34BA-6F02-4214-952E-4DA0398E2BB9"_guid;

  EFI_TABLE_HEADER Hdr;
  void* MemoryAndIoSpaceServices[13];
  EFI_STATUS(EFIAPI* Dispatch)();
  EFI_STATUS(EFIAPI* Schedule)(EFI_HANDLE volume, const EFI_GUID* file);
  EFI_STATUS(EFIAPI* Trust)(EFI_HANDLE volume, const EFI_GUID* file);
  EFI_STATUS(EFIAPI* ProcessFirmwareVolume)(const void* header, size_t size, EFI_HANDLE* volume);
};
static_assert(offsetof(EFI_DXE_SERVICES, ProcessFirmwareVolume) == 152);
