#include "post_boot/security/key_stores.h"

#include <algorithm>
#include <vector>

#include "support/byte_reader.h"

namespace {

constexpr size_t kMaxStoreSize = 0x20000;
constexpr size_t kMinListSize = sizeof(EFI_SIGNATURE_LIST) + sizeof(EFI_GUID) + 1;
constexpr size_t kMinCertificateListSize = 76;

constexpr EFI_GUID kKnownTypes[] = {
    "3BD2A492-96C0-4079-B420-FCF98EF103ED"_guid,  // X.509 with SHA-256
    "7076876E-80C2-4EE6-AAD2-28B349A6865B"_guid,  // X.509 with SHA-384
    "446DBF63-2502-4CDA-BCFA-2465D2B0FE9D"_guid,  // X.509 with SHA-512
    kCertSha256Guid,
    kCertX509Guid,
    kCertRsa2048Guid,
    "E2B36190-879B-4A3D-AD8D-F2E7BBA32784"_guid,  // RSA-2048 with SHA-256
    "67F8444F-8743-48F1-A328-1EAAB8736080"_guid,  // RSA-2048 with SHA-1
    "452E8CED-DFFF-4B8C-AE01-5118862E682C"_guid,  // External management
};

struct SignatureList {
  EFI_SIGNATURE_LIST header;
  ConstByteSpan from_here;  // To the end of the store.

  ConstByteSpan signatures() const {
    return from_here.first(header.SignatureListSize).subspan(sizeof(header));
  }
};

// Empty for a malformed store.
std::vector<SignatureList> ReadSignatureLists(ConstByteSpan store) {
  if (store.size() > kMaxStoreSize) return {};
  std::vector<SignatureList> lists;
  while (store.size() >= sizeof(EFI_SIGNATURE_LIST)) {
    const auto header = ByteReader(store).Read<EFI_SIGNATURE_LIST>();
    if (header.SignatureListSize > store.size()) break;
    if (std::ranges::count(kKnownTypes, header.SignatureType) == 0 ||
        header.SignatureListSize < kMinListSize || header.SignatureHeaderSize != 0 ||
        header.SignatureSize == 0) {
      return {};
    }
    lists.push_back({header, store});
    store = store.subspan(header.SignatureListSize);
  }
  return lists;
}

// Empty when the list holds no whole certificate.
ConstByteSpan FirstCertificateOf(const SignatureList& list) {
  const EFI_GUID& type = list.header.SignatureType;
  if (type != kCertX509Guid && type != kCertRsa2048Guid) return {};
  ByteReader signature(ByteReader(list.signatures()).Bytes(list.header.SignatureSize));
  signature.Skip(sizeof(EFI_GUID));
  return signature.ok() ? signature.Rest() : ConstByteSpan();
}

}  // namespace

std::optional<size_t> ValidateSignatureLists(ConstByteSpan store) {
  const std::vector<SignatureList> lists = ReadSignatureLists(store);
  if (lists.empty()) return std::nullopt;
  size_t count = 0;
  for (const SignatureList& list : lists) {
    count +=
        AlignUp(list.signatures().size(), list.header.SignatureSize) / list.header.SignatureSize;
  }
  return count;
}

std::optional<KeyStoreState> ClassifyKeyStore(ConstByteSpan store, ConstByteSpan default_store,
                                              const std::function<bool(ConstByteSpan)>& is_known) {
  if (!ValidateSignatureLists(store)) return std::nullopt;
  const std::vector<SignatureList> lists = ReadSignatureLists(store);

  for (const SignatureList& list : lists) {
    if (list.header.SignatureListSize < kMinCertificateListSize) break;
    const ConstByteSpan certificate = FirstCertificateOf(list);
    if (!certificate.empty() && is_known(certificate)) return KeyStoreState::kKnownCertificate;
  }
  const bool holds_default =
      !default_store.empty() && std::ranges::any_of(lists, [&](const SignatureList& list) {
        return list.from_here.size() >= default_store.size() &&
               std::ranges::equal(list.from_here.first(default_store.size()), default_store);
      });
  if (!holds_default) return KeyStoreState::kPresent;
  return default_store.size() < store.size() ? KeyStoreState::kDefaultAndMore
                                             : KeyStoreState::kDefault;
}
