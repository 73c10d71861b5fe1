#include "post_boot/security/secure_boot_state.h"

#include <algorithm>

#include "platform/build_settings.h"
#include "platform/format.h"
#include "platform/protocol.h"
#include "platform/protocols/platform_hash.h"
#include "platform/variable.h"
#include "post_boot/boot/boot_option.h"
#include "post_boot/security/key_stores.h"
#include "setup_core/actions/callback_context.h"
#include "setup_core/browser/form_browser.h"
#include "support/text.h"

namespace {

struct KeyStore {
  const char16_t* name;
  EFI_GUID vendor;
  KeyStoreState SECURE_VAR_PRESENT::*state;
};

constexpr KeyStore kKeyStores[] = {
    {u"dbx", kImageSecurityDatabaseGuid, &SECURE_VAR_PRESENT::dbx},
    {u"dbt", kImageSecurityDatabaseGuid, &SECURE_VAR_PRESENT::dbt},
    {u"dbr", kImageSecurityDatabaseGuid, &SECURE_VAR_PRESENT::dbr},
    {u"db", kImageSecurityDatabaseGuid, &SECURE_VAR_PRESENT::db},
    {u"KEK", kGlobalVariableGuid, &SECURE_VAR_PRESENT::kek},
    {u"PK", kGlobalVariableGuid, &SECURE_VAR_PRESENT::pk},
};

constexpr char16_t kSecureBootName[] = u"SecureBoot";
constexpr uint8_t kSecureBootOn = 1;

constexpr const char16_t* kModeVariables[] = {u"SetupMode", kSecureBootName, u"VendorKeys",
                                              u"AuditMode", u"DeployedMode"};

bool IsKnownCertificate(ConstByteSpan certificate) {
  auto* hash = LocateProtocol<PLATFORM_HASH_PROTOCOL>();
  uint8_t digest[PLATFORM_HASH_PROTOCOL::kSha256Size];
  if (!hash || EFI_ERROR(hash->Sha256(hash, certificate.data(), certificate.size(), digest))) {
    return false;
  }
  std::string digits;
  for (const uint8_t byte : digest) digits += Format("%02x", byte);
  return std::ranges::any_of(kKnownCertificateDigests,
                             [&](const char* known) { return EqualsIgnoringCase(digits, known); });
}

std::optional<KeyStoreState> Classify(const KeyStore& store) {
  const auto content = ReadNvram(store.name, store.vendor);
  if (!content) return KeyStoreState::kAbsent;
  const auto defaults = ReadNvram(Format(u"%sDefault", store.name).c_str(), kGlobalVariableGuid);
  return ClassifyKeyStore(*content, defaults.value_or(Bytes()), IsKnownCertificate);
}

// Makes the variable's value the working value of the store of that name.
void HandToForms(const char16_t* name, const EFI_GUID& vendor) {
  const auto value = ReadNvram(name, vendor);
  if (!value) return;
  std::u16string configuration = Format(u"OFFSET=0&WIDTH=%x&VALUE=", value->size());
  for (auto byte = value->rbegin(); byte != value->rend(); ++byte) {
    configuration += Format(u"%02X", *byte);
  }
  size_t size = (configuration.size() + 1) * sizeof(char16_t);
  gFormBrowser2.BrowserCallback(&gFormBrowser2, &size, configuration.data(), /*retrieve=*/false,
                                &vendor, name);
}

void ReadSecureBootState() {
  // The browser takes data only from within a call to a driver.
  const ScopedFlag in_call(gInConfigAccess);
  HandToForms(kSecureVarPresentName, kSecureBootSetupGuid);
  for (const char16_t* name : kModeVariables) HandToForms(name, kGlobalVariableGuid);
}

}  // namespace

void UpdateSecureVarPresent() {
  SECURE_VAR_PRESENT present{};
  for (const KeyStore& store : kKeyStores) {
    const auto state = Classify(store);
    if (!state) return;
    present.*store.state = *state;
  }
  WriteNvram(kSecureVarPresentName, kSecureBootSetupGuid, kVolatileBootVariable, BytesOf(present));
  ReadSecureBootState();
}

bool IsSecureBootOn() {
  const std::optional<Bytes> value = ReadNvram(kSecureBootName, kGlobalVariableGuid);
  return value && !value->empty() && value->front() == kSecureBootOn;
}

bool IsSecurityRefusal(EFI_STATUS status) {
  return status == EFI_SECURITY_VIOLATION || status == EFI_ACCESS_DENIED;
}

bool SecureBootExplains(EFI_STATUS failure) {
  if (IsSecurityRefusal(failure)) return true;
  return !FoundNothingToStart(failure) && IsSecureBootOn();
}
