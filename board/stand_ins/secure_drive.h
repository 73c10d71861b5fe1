// A drive with the ATA security feature set, which QEMU's disks lack. It holds no data.
#pragma once

#include <string_view>

namespace board {

// As `secure_drive=PASSWORD` a drive that is new starts with that user password.
inline constexpr std::string_view kSecureDriveSwitch = "secure_drive";

// What the drive remembers: a variable of kBoardVariableGuid with the SHA-256 digests of its user
// and its master password, each all zero when it is not set.
inline constexpr char16_t kSecureDriveVariableName[] = u"SecureDrive";

void InstallSecureDrive(std::string_view first_password);

}  // namespace board
