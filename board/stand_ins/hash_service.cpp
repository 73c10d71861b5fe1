/*
 * Computes SHA-256 with mbedTLS, for direct callers through Sha256 and for protocol users through
 * a wrapper that copies the digest out.
 */
#include "board/stand_ins/hash_service.h"

#include <mbedtls/sha256.h>

#include <algorithm>

#include "platform/protocol.h"

namespace board {
namespace {

EFI_STATUS EFIAPI Hash(PLATFORM_HASH_PROTOCOL*, const uint8_t* data, size_t size, uint8_t* digest) {
  // The caller's buffer must have room for kSha256Size bytes.
  std::ranges::copy(Sha256({data, size}), digest);
  return EFI_SUCCESS;
}

PLATFORM_HASH_PROTOCOL service = {Hash};

}  // namespace

Sha256Digest Sha256(ConstByteSpan data) {
  Sha256Digest digest{};
  mbedtls_sha256_ret(data.data(), data.size(), digest.data(), /*is224=*/0);
  return digest;
}

void InstallHashService() { InstallProtocol(&service); }

}  // namespace board
