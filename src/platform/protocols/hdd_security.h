// The ATA security feature set of one drive, as the platform's storage driver offers it.
#pragma once

#include "platform/uefi/base.h"
#include "platform/variables/passwords.h"

// Bits of the ATA security status word.
inline constexpr uint16_t kHddSecuritySupported = 1 << 0;
inline constexpr uint16_t kHddSecurityEnabled = 1 << 1;
inline constexpr uint16_t kHddSecurityLocked = 1 << 2;
inline constexpr uint16_t kHddSecurityFrozen = 1 << 3;
inline constexpr uint16_t kHddSecurityCountExpired = 1 << 4;

// Bits of the password flags.
inline constexpr uint32_t kHddMasterPasswordSet = 1 << 16;
inline constexpr uint32_t kHddUserPasswordSet = 1 << 17;

enum class HddPasswordKind : uint16_t { kUser = 0, kMaster = 1 };

// Decides how a drive is named. An AHCI drive tells its port through Disk Info.
enum class HddBusMode : uint32_t { kIde = 0, kAhci = 1, kNamedByModel = 2 };

struct HDD_SECURITY_PROTOCOL {
  static constexpr EFI_GUID kGuid = "F4F63529-281E-4040-A313-C1D6766384BE"_guid;

  // Passwords are kHddPasswordLength bytes, padded with zeros.
  EFI_STATUS(EFIAPI* GetSecurityStatus)(HDD_SECURITY_PROTOCOL* self, uint16_t* status);
  EFI_STATUS(EFIAPI* SetPassword)
  (HDD_SECURITY_PROTOCOL* self, HddPasswordKind kind, const uint8_t* password, uint16_t revision);
  EFI_STATUS(EFIAPI* Unlock)
  (HDD_SECURITY_PROTOCOL* self, HddPasswordKind kind, const uint8_t* password);
  EFI_STATUS(EFIAPI* DisablePassword)
  (HDD_SECURITY_PROTOCOL* self, HddPasswordKind kind, const uint8_t* password);
  EFI_STATUS(EFIAPI* FreezeLock)(HDD_SECURITY_PROTOCOL* self);
  void* unused;
  EFI_STATUS(EFIAPI* GetPasswordFlags)(HDD_SECURITY_PROTOCOL* self, uint32_t* flags);

  const uint16_t* identify;  // The drive's 256 words of ATA IDENTIFY data.
  HddBusMode bus_mode;
  // Filled in by the setup driver: where it keeps its drive count and its drive table.
  const uint16_t* drive_count;
  const void* drive_table;
};
static_assert(offsetof(HDD_SECURITY_PROTOCOL, bus_mode) == 64);
static_assert(offsetof(HDD_SECURITY_PROTOCOL, drive_count) == 72);
static_assert(offsetof(HDD_SECURITY_PROTOCOL, drive_table) == 80);

// Installed without an interface by the platform when drives are ready to be unlocked.
inline constexpr EFI_GUID kHddSecurityReadyGuid = "AD77AE29-4C20-4FDD-8504-8176619B676A"_guid;
// The setup driver's answers: on each handle that announced drives, and at the end of each pass.
inline constexpr EFI_GUID kHddSecurityHandledGuid = "1FD29BE6-70D0-42A4-A6E7-E5D10E6AC376"_guid;
inline constexpr EFI_GUID kHddSecurityPassDoneGuid = "6DE538E4-E391-4881-806C-C8F966FBEE35"_guid;
