/*
 * Emulates an ATA drive's password security in memory: two password digests, a locked and a frozen
 * flag and a count of refused unlocks decide which security commands succeed. InstallSecureDrive
 * restores the digests, derives the lock from them and publishes the protocols on one handle. The
 * commands that can change this state end in Finish, which puts the new status into the identify
 * data and turns the outcome into a status code. Password changes go through StorePassword, so
 * they also reach the stored variable.
 */
#include "board/stand_ins/secure_drive.h"

#include <array>

#include "board/board.h"
#include "board/log.h"
#include "board/stand_ins/hash_service.h"
#include "platform/device_path.h"
#include "platform/protocol.h"
#include "platform/protocols/ata_bus.h"
#include "platform/protocols/hdd_security.h"
#include "platform/variable.h"
#include "support/ata_identify.h"

namespace board {
namespace {

constexpr std::string_view kModel = "VAULT SSD 500";
constexpr PCI_DEVICE_PATH kController = {.Function = 0, .Device = 0x1E};
constexpr size_t kUnlockAttempts = 5;

// StorePassword writes this struct out as raw bytes and InstallSecureDrive reads it back the same
// way, so changing the members or their order changes the stored format.
struct Passwords {
  Sha256Digest user;
  Sha256Digest master;

  Sha256Digest& of(HddPasswordKind kind) { return kind == HddPasswordKind::kUser ? user : master; }
};

Passwords passwords;
bool locked = false;
bool frozen = false;
size_t refusals = 0;

ATA_DEVICE_RECORD record;
DevicePath path;
EFI_HANDLE drive_handle = nullptr;

bool IsSet(const Sha256Digest& password) { return password != Sha256Digest{}; }

bool Accepts(HddPasswordKind kind, const uint8_t* password) {
  return Sha256({password, kHddPasswordLength}) == passwords.of(kind);
}

// Only the user password counts as enabling security; a master password alone sets no bit here and
// does not lock the drive.
uint16_t Status() {
  return kHddSecuritySupported | (IsSet(passwords.user) ? kHddSecurityEnabled : 0) |
         (locked ? kHddSecurityLocked : 0) | (frozen ? kHddSecurityFrozen : 0) |
         (refusals >= kUnlockAttempts ? kHddSecurityCountExpired : 0);
}

EFI_STATUS Finish(std::string_view command, bool done) {
  record.identify[ata::kSecurityStatusWord] = Status();
  Log("secure drive: %a %a", command, done ? "done" : "refused");
  return done ? EFI_SUCCESS : EFI_DEVICE_ERROR;
}

void StorePassword(HddPasswordKind kind, const Sha256Digest& password) {
  passwords.of(kind) = password;
  WriteNvram(kSecureDriveVariableName, kBoardVariableGuid, kStoredBootVariable, BytesOf(passwords));
}

EFI_STATUS EFIAPI GetSecurityStatus(HDD_SECURITY_PROTOCOL*, uint16_t* status) {
  *status = Status();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetPassword(HDD_SECURITY_PROTOCOL*, HddPasswordKind kind, const uint8_t* password,
                              uint16_t) {
  const bool allowed = !locked && !frozen;
  // A new password does not lock the drive at once; the lock is derived from the stored digests at
  // the next installation.
  if (allowed) StorePassword(kind, Sha256({password, kHddPasswordLength}));
  return Finish("set password", allowed);
}

EFI_STATUS EFIAPI Unlock(HDD_SECURITY_PROTOCOL*, HddPasswordKind kind, const uint8_t* password) {
  // After five refusals even the right password is turned down, and nothing here sets the count
  // back.
  const bool accepted = !frozen && refusals < kUnlockAttempts && Accepts(kind, password);
  if (accepted) {
    locked = false;
  } else {
    ++refusals;
  }
  return Finish("unlock", accepted);
}

EFI_STATUS EFIAPI DisablePassword(HDD_SECURITY_PROTOCOL*, HddPasswordKind kind,
                                  const uint8_t* password) {
  const bool allowed = !locked && !frozen && Accepts(kind, password);
  // The emptied digest is still written, so at the next start the variable exists and the switch's
  // first password is not applied again.
  if (allowed) StorePassword(kind, {});
  return Finish("disable password", allowed);
}

EFI_STATUS EFIAPI FreezeLock(HDD_SECURITY_PROTOCOL*) {
  // The setup driver answers each announcement once it has taken the drives.
  Log("secure drive: announcement %a",
      HasProtocol(drive_handle, kHddSecurityHandledGuid) ? "answered" : "unanswered");
  // A locked drive cannot be frozen: the flag stays false and the call returns a device error.
  frozen = !locked;
  return Finish("freeze", frozen);
}

EFI_STATUS EFIAPI GetPasswordFlags(HDD_SECURITY_PROTOCOL*, uint32_t* flags) {
  *flags = (IsSet(passwords.user) ? kHddUserPasswordSet : 0) |
           (IsSet(passwords.master) ? kHddMasterPasswordSet : 0);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ExecuteCommand(ATA_DEVICE_RECORD*, const ATA_COMMAND_BLOCK* block) {
  return Finish(Format("command %02X/%02X/%d", block->command, block->feature, block->count), true);
}

HDD_SECURITY_PROTOCOL security = {
    .GetSecurityStatus = GetSecurityStatus,
    .SetPassword = SetPassword,
    .Unlock = Unlock,
    .DisablePassword = DisablePassword,
    .FreezeLock = FreezeLock,
    .GetPasswordFlags = GetPasswordFlags,
    .identify = record.identify,
    .bus_mode = HddBusMode::kIde,
};
ATA_BUS_PROTOCOL bus = {ExecuteCommand, &record};

void FillIdentifyData() {
  std::string model(kModel);
  model.resize(2 * ata::kModelWordCount, ' ');
  for (size_t word = 0; word < ata::kModelWordCount; ++word) {
    // Each word holds two characters, the first in the high byte: "VA" becomes 0x5641. The blanks
    // added above fill the words after the name.
    record.identify[ata::kModelWord + word] = model[2 * word] << 8 | model[2 * word + 1];
  }
  record.identify[ata::kSataCapabilitiesWord] = ata::kSataSpeeds;
  record.identify[ata::kSataFeaturesWord] = ata::kSettingsPreservation;
  record.identify[ata::kSecurityStatusWord] = Status();
}

}  // namespace

void InstallSecureDrive(std::string_view first_password) {
  const auto remembered = ReadNvramAs<Passwords>(kSecureDriveVariableName, kBoardVariableGuid);
  passwords = remembered.value_or(Passwords{});
  if (!remembered && !first_password.empty()) {
    // Accepts hashes the full kHddPasswordLength bytes, so a shorter password has to be padded
    // before it is hashed, or the digests would differ.
    std::array<uint8_t, kHddPasswordLength> padded{};
    CopyInto(padded, ElementBytes(first_password));
    StorePassword(HddPasswordKind::kUser, Sha256(padded));
  }
  locked = IsSet(passwords.user);
  FillIdentifyData();

  path.AppendNode(ACPI_HID_DEVICE_PATH{.HID = kPciRootBridgeHid}).AppendNode(kController);
  InstallProtocol(drive_handle, path.get());
  InstallProtocol(drive_handle, &security);
  InstallProtocol(drive_handle, &bus);
  // The marker goes on last, so that whoever it notifies finds the other protocols already on the
  // handle.
  InstallProtocol<void>(drive_handle, nullptr, kHddSecurityReadyGuid);
}

}  // namespace board
