// The contents of a secure-boot key store: a run of UEFI signature lists.
#pragma once

#include <functional>
#include <optional>

#include "platform/variables/secure_boot.h"
#include "support/bytes.h"

struct EFI_SIGNATURE_LIST {
  EFI_GUID SignatureType;
  uint32_t SignatureListSize;
  uint32_t SignatureHeaderSize;
  uint32_t SignatureSize;  // The owner's GUID and the data.
};
static_assert(sizeof(EFI_SIGNATURE_LIST) == 28);

inline constexpr EFI_GUID kCertX509Guid = "A5C059A1-94E4-4AA7-87B5-AB155C2BF072"_guid;
inline constexpr EFI_GUID kCertRsa2048Guid = "3C5766E8-269C-4E34-AA14-ED776E85B3B6"_guid;
inline constexpr EFI_GUID kCertSha256Guid = "C1C41626-504C-4092-ACA9-41F936934328"_guid;

// The number of signatures; nothing unless there is a whole list and all of them are well formed. A
// last list that is cut short is not looked at.
std::optional<size_t> ValidateSignatureLists(ConstByteSpan store);

// How a store compares with its default, which may be empty, and whether the first certificate of
// one of its lists is known. Nothing for a malformed store.
std::optional<KeyStoreState> ClassifyKeyStore(
    ConstByteSpan store, ConstByteSpan default_store,
    const std::function<bool(ConstByteSpan certificate)>& is_known);
