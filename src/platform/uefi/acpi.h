// ACPI tables and the protocol that publishes them.
#pragma once

#include "platform/uefi/base.h"

// Configuration tables that point at the root pointer.
inline constexpr EFI_GUID kAcpi10TableGuid = "EB9D2D30-2D88-11D3-9A16-0090273FC14D"_guid;
inline constexpr EFI_GUID kAcpi20TableGuid = "8868E871-E4F1-11D3-BC22-0080C73C8881"_guid;

struct [[gnu::packed]] EFI_ACPI_ROOT_POINTER {
  char Signature[8];
  uint8_t Checksum;
  char OemId[6];
  uint8_t Revision;
  uint32_t RsdtAddress;
  uint32_t Length;
  uint64_t XsdtAddress;
  uint8_t ExtendedChecksum;
  uint8_t Reserved[3];
};
static_assert(sizeof(EFI_ACPI_ROOT_POINTER) == 36);

struct [[gnu::packed]] EFI_ACPI_DESCRIPTION_HEADER {
  uint32_t Signature;
  uint32_t Length;
  uint8_t Revision;
  uint8_t Checksum;
  char OemId[6];
  char OemTableId[8];
  uint32_t OemRevision;
  uint32_t CreatorId;
  uint32_t CreatorRevision;
};
static_assert(sizeof(EFI_ACPI_DESCRIPTION_HEADER) == 36);

inline constexpr uint32_t kBgrtSignature = 0x54524742;  // "BGRT"

struct EFI_ACPI_TABLE_PROTOCOL {
  static constexpr EFI_GUID kGuid = "FFE06BDD-6107-46A6-7BB2-5A9C7EC5275C"_guid;

  EFI_STATUS(EFIAPI* InstallAcpiTable)
  (EFI_ACPI_TABLE_PROTOCOL*, const void* table, size_t size, size_t* key);
  EFI_STATUS(EFIAPI* UninstallAcpiTable)(EFI_ACPI_TABLE_PROTOCOL*, size_t key);
};

struct EFI_ACPI_SDT_PROTOCOL {
  static constexpr EFI_GUID kGuid = "EB97088E-CFDF-49C6-BE4B-D906A5B20E86"_guid;

  uint32_t AcpiVersion;
  EFI_STATUS(EFIAPI* GetAcpiTable)
  (size_t index, EFI_ACPI_DESCRIPTION_HEADER** table, uint32_t* version, size_t* key);
  void* AmlServices[8];
};
