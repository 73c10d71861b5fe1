#include "board/flash/update_image.h"

#include <mbedtls/pk.h>
#include <mbedtls/sha256.h>

#include "board/flash/flash_medium.h"
#include "board/flash/update_key.h"
#include "platform/protocols/image_flash.h"
#include "support/byte_reader.h"
#include "support/text.h"

namespace board {
namespace {

// The signature follows, and then zeros up to the volume. It is RSA, PKCS #1 v1.5 with SHA-256,
// over every byte of the image before and behind it. Keep in step with tools/image/update_image.py.
struct [[gnu::packed]] UpdateHeader {
  FIRMWARE_CAPSULE_HEADER start;
  uint16_t signature_size;
  char model[32];
  char version[16];
  char date[16];
};
static_assert(sizeof(UpdateHeader) == 96);

bool IsSignedBy(ConstByteSpan public_key, ConstByteSpan signature,
                std::initializer_list<ConstByteSpan> signed_parts) {
  uint8_t digest[32];
  mbedtls_sha256_context hash;
  mbedtls_sha256_init(&hash);
  mbedtls_sha256_starts_ret(&hash, /*is224=*/0);
  for (const ConstByteSpan part : signed_parts) {
    mbedtls_sha256_update_ret(&hash, part.data(), part.size());
  }
  mbedtls_sha256_finish_ret(&hash, digest);
  mbedtls_sha256_free(&hash);

  mbedtls_pk_context key;
  mbedtls_pk_init(&key);
  const bool verified =
      mbedtls_pk_parse_public_key(&key, public_key.data(), public_key.size()) == 0 &&
      mbedtls_pk_verify(&key, MBEDTLS_MD_SHA256, digest, sizeof(digest), signature.data(),
                        signature.size()) == 0;
  mbedtls_pk_free(&key);
  return verified;
}

}  // namespace

UpdateImage VerifyUpdateImage(const void* image) {
  const auto* start = static_cast<const uint8_t*>(image);
  const auto capsule = ByteReader({start, sizeof(EFI_CAPSULE_HEADER)}).Read<EFI_CAPSULE_HEADER>();
  if (capsule.CapsuleGuid != kFirmwareCapsuleGuid) return {"The file is no update image."};

  const ConstByteSpan whole(start, capsule.CapsuleImageSize);
  ByteReader in(whole);
  const auto header = in.Read<UpdateHeader>();
  const ConstByteSpan signature = in.Bytes(header.signature_size);
  const ConstByteSpan rest = in.Rest();
  if (!in.ok() || !IsSignedBy(kUpdateKey, signature, {whole.first(sizeof(header)), rest})) {
    return {"The image's signature is not valid."};
  }
  if (AsciiFromBytes(BytesOf(header.model)) != kBoardFileName) {
    return {"The image is for another model."};
  }
  in.Seek(header.start.image_offset);
  const ConstByteSpan volume = in.Rest();
  if (volume.empty() || volume.size() > FlashSize()) return {"The image does not fit the flash."};
  return {
      .release = {AsciiFromBytes(BytesOf(header.version)), AsciiFromBytes(BytesOf(header.date))},
      .volume = volume};
}

}  // namespace board
