// The variables behind the password questions of the setup.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/base.h"

inline constexpr char16_t kPasswordVariableName[] = u"ORLNXBSetup";
inline constexpr EFI_GUID kPasswordVariableGuid = "C811FA38-42C8-4579-A9BB-60E94EDDFB34"_guid;

inline constexpr size_t kPasswordLength = 20;

// kScaledLogo also selects the panel's native mode and publishes the boot-graphics table.
enum class QuietBoot : uint8_t { kOff = 0, kLogo = 1, kScaledLogo = 2 };

// A password is encoded and zero-padded, without a terminator; all zero means that none is set.
struct [[gnu::packed]] PASSWORD_VARIABLE {
  char16_t post_password[kPasswordLength];
  char16_t setup_password[kPasswordLength];
  QuietBoot quiet_boot;
};
static_assert(sizeof(PASSWORD_VARIABLE) == 81);

// One byte, gone at the next reset: 1 at the restricted level, 0 with full access.
inline constexpr char16_t kSystemAccessName[] = u"SystemAccess";
inline constexpr EFI_GUID kSystemAccessGuid = "E770BB69-BCB4-4D04-9E97-23FF9456FEAC"_guid;

inline constexpr char16_t kHddSecurityStateName[] = u"IDESecDev";
inline constexpr EFI_GUID kHddSecurityStateGuid = "3DD0DE67-02D7-4129-914A-9F377CC34B0D"_guid;

inline constexpr size_t kHddPasswordLength = 32;

// Describes the drive that the setup pages show.
struct HDD_SECURITY_STATE {
  uint16_t drive_count;
  uint16_t supported;
  uint16_t enabled;
  uint16_t locked;
  uint16_t frozen;
  uint16_t user_password_set;    // bit 17 of the drive's password flags
  uint16_t master_password_set;  // bit 16
  uint16_t passwords_allowed;
  char16_t user_password[kHddPasswordLength];
  char16_t master_password[kHddPasswordLength];
};
static_assert(sizeof(HDD_SECURITY_STATE) == 144);
