// What the setup pages know about secure boot.
#pragma once

#include <cstdint>

#include "platform/form_sets.h"
#include "platform/uefi/base.h"

inline constexpr char16_t kSecureBootSetupName[] = u"SecureBootSetup";
inline constexpr char16_t kSecureVarPresentName[] = u"SecureVarPresent";
// For both variables, which belong to the board's main form set.
inline constexpr EFI_GUID kSecureBootSetupGuid = kSetupFormSetGuid;

struct SECURE_BOOT_SETUP {
  uint8_t enabled;
};

enum class KeyStoreState : uint8_t {
  kAbsent = 0,
  kPresent = 1,
  kDefault = 2,
  kDefaultAndMore = 3,
  kKnownCertificate = 4,
};

struct SECURE_VAR_PRESENT {
  KeyStoreState dbx;
  KeyStoreState dbt;
  KeyStoreState dbr;
  KeyStoreState db;
  KeyStoreState kek;
  KeyStoreState pk;
};
static_assert(sizeof(SECURE_VAR_PRESENT) == 6);
