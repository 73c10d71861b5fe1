// Drives with the ATA security feature set: unlocking at POST, the setup pages and the freeze.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/protocols/hdd_security.h"
#include "platform/variables/passwords.h"

struct CONTROL_RECORD;

// Prompts for the locked drives, now and whenever the platform announces more. Returns false, as
// it is registered for the POST password hook and asks for no POST password.
bool RegisterHddSecurityNotify();

// Freezes every drive's security state and forgets the passwords that unlocked them.
void FreezeHddSecurity();

// Sets a password or, with an empty text, removes it. False when the drive refuses or is locked.
bool SetHddPassword(size_t drive, std::u16string_view text, HddPasswordKind kind);

// Makes the drive the one that the setup pages show, and describes it in `state`.
void RefreshIdeSecDev(HDD_SECURITY_STATE& state, size_t drive);

// The same in the "IDESecDev" variable. Returns the drive's name as a string of the driver's
// package, or 0 when there is no such drive.
uint16_t LoadIdeSecDev(size_t drive);

// The same in the variable cache, for that drive or for the one already shown.
void SelectHddSecurityDrive(size_t drive);
void RefreshHddSecurityVariable();

// Success when the control's password is set on the drive shown and, with `verify`, when the drive
// accepts `text`; else EFI_UNSUPPORTED. EFI_NOT_FOUND without "IDESecDev".
EFI_STATUS CheckHddPasswordControl(const CONTROL_RECORD& control, std::u16string_view text,
                                   bool verify);

// Hands the new password, or an empty text to remove it, to the drive shown. EFI_UNSUPPORTED for a
// control that is no drive password: only then does the caller store the text. EFI_DEVICE_ERROR
// when the drive was not changed.
EFI_STATUS SetHddPasswordFromControl(const CONTROL_RECORD& control, std::u16string_view text);
