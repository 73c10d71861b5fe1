// NVRAM variables. An operating system may have written them: trust neither size nor content.
#pragma once

#include <optional>
#include <string>

#include "platform/uefi/services.h"
#include "support/bytes.h"
#include "support/md5.h"

// The four usual combinations of attributes.
inline constexpr uint32_t kVolatileBootVariable = EFI_VARIABLE_BOOTSERVICE_ACCESS;
inline constexpr uint32_t kVolatileRuntimeVariable =
    kVolatileBootVariable | EFI_VARIABLE_RUNTIME_ACCESS;
inline constexpr uint32_t kStoredBootVariable = kVolatileBootVariable | EFI_VARIABLE_NON_VOLATILE;
inline constexpr uint32_t kStoredRuntimeVariable =
    kStoredBootVariable | EFI_VARIABLE_RUNTIME_ACCESS;

// The whole variable; nothing when it is absent or unreadable.
std::optional<Bytes> ReadNvram(const char16_t* name, const EFI_GUID& vendor,
                               uint32_t* attributes = nullptr);

// A variable as a record. One that is longer than the record gives nothing; a shorter one is
// filled up with zeros.
template <typename T>
std::optional<T> ReadNvramAs(const char16_t* name, const EFI_GUID& vendor,
                             uint32_t* attributes = nullptr) {
  T value{};
  size_t size = sizeof(value);
  if (EFI_ERROR(gRT->GetVariable(name, &vendor, attributes, &size, &value))) return std::nullopt;
  return value;
}

// Empty data deletes the variable.
EFI_STATUS WriteNvram(const char16_t* name, const EFI_GUID& vendor, uint32_t attributes,
                      ConstByteSpan data);
EFI_STATUS DeleteNvram(const char16_t* name, const EFI_GUID& vendor);

struct NvramName {
  std::u16string name;
  EFI_GUID vendor;
};

// Every variable, in the firmware's order.
std::vector<NvramName> ListNvram();

// A fingerprint of every non-volatile variable, its name, vendor and data, in the firmware's
// order: two are equal when nothing that outlasts a reset was written between them. Each
// variable's data is wiped as soon as it is taken in. Of a variable that cannot be read, its
// name, size and the firmware's answer count.
std::vector<Md5Digest> FingerprintStoredNvram();
