// The rules for changing the password of an engine control.
#pragma once

#include <string_view>

struct CONTROL_RECORD;

struct TypedPasswords {
  std::u16string_view current;
  std::u16string_view fresh;
  std::u16string_view repeated;
};

enum class PasswordCheckResult {
  kAccepted,  // The new password has been stored.
  kClear,     // The right password and no new one: nothing has been stored yet.
  kInvalid,   // Also when the drive or the control's driver refuses.
  kWrongCurrent,
};

bool IsCurrentPasswordRequired(const CONTROL_RECORD& control);

// For the engine's own passwords and those of drives, the texts must be in upper case.
PasswordCheckResult CheckAndSetPassword(const CONTROL_RECORD& control, const TypedPasswords& typed);

// An empty text clears the password. False, and nothing changed, when it is refused.
bool StorePassword(const CONTROL_RECORD& control, std::u16string_view text);
