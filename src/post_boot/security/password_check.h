// The two passwords, and the access level that entering one grants.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/variables/passwords.h"

enum class AccessLevel : uint32_t { kUnchecked = 0, kRestricted = 1, kFull = 2 };

// Set once in a boot, by the first check that succeeds.
extern AccessLevel gAccessLevel;

// The cached record or else the stored one; nothing when neither has the record's size.
std::optional<PASSWORD_VARIABLE> ReadPasswordVariable();

struct InstalledPasswords {
  bool post = false;
  bool setup = false;
};
InstalledPasswords GetInstalledPasswords();

// Asks for a password when the POST password is set. Returns whether it asked; after three wrong
// entries it does not return.
bool CheckSetupPassword();

// The same before setup or the boot menu, when the setup password is set.
void CheckBootMenuPassword();

// The text-mode prompt. Returns kUnchecked when the tries are used up.
AccessLevel CheckPostPassword(size_t& tries);

// Swallows keys until the machine is reset.
[[noreturn]] void HaltUntilReset();
