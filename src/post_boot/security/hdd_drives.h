// The table of the drives that offer ATA security.
#pragma once

#include <span>
#include <string_view>

#include "platform/protocols/hdd_security.h"

// The platform's storage driver is given the table's address.
struct HDD_SECURITY_ENTRY {
  HDD_SECURITY_PROTOCOL* drive;
  void* hii_handle;  // Of the two names.
  uint16_t model_id;
  uint16_t name_id;
  bool locked;
  bool unlocked_by_master;
  bool prompted;
  uint8_t password[kHddPasswordLength + 1];  // The last that unlocked it; removing one needs it.
  EFI_HANDLE handle;
};
static_assert(sizeof(HDD_SECURITY_ENTRY) == 64);

// Brings the table up to date; drives that were in it keep their state.
std::span<HDD_SECURITY_ENTRY> EnumerateHddSecurityDevices();

// Null for an index outside the table.
HDD_SECURITY_ENTRY* GetHddSecurityEntry(size_t index);

void ForgetHddPasswords();

// A password as drives take it: upper case, cut or padded to their length. It is wiped when it
// goes.
class DrivePassword {
 public:
  explicit DrivePassword(std::u16string_view text);
  DrivePassword(const DrivePassword&) = delete;
  DrivePassword& operator=(const DrivePassword&) = delete;
  ~DrivePassword();

  const uint8_t* data() const { return bytes_; }

 private:
  uint8_t bytes_[kHddPasswordLength + 1] = {};
};

// Unlocks the drive. EFI_SECURITY_VIOLATION when it refuses the password.
EFI_STATUS SubmitHddPassword(std::u16string_view text, HDD_SECURITY_ENTRY& entry,
                             HddPasswordKind kind);
