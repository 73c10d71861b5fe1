#include "support/byte_reader.h"
#include "toolkit/images/image_decoder.h"
#include "zlib.h"

namespace {

constexpr size_t kPngSignatureSize = 8;
constexpr size_t kChunkTypeSize = 4;

// Without right checksums, no damaged PNG chunk would ever be parsed.
void MendChunkChecksums(Bytes& png) {
  ByteReader in(png);
  in.Skip(kPngSignatureSize);
  for (;;) {
    const ConstByteSpan chunk = in.Bytes(kChunkTypeSize + in.Be32());
    const size_t checksum_at = in.position();
    in.Be32();
    if (!in.ok()) return;
    const uint32_t checksum = __builtin_bswap32(crc32(0, chunk.data(), chunk.size()));
    CopyInto(ByteSpan(png).subspan(checksum_at), BytesOf(checksum));
  }
}

}  // namespace

// Like the firmware's heap, this one has an end: a decoder that cannot take a refusal crashes.
extern "C" const char* __asan_default_options() {
  return "allocator_may_return_null=1:max_allocation_size_mb=32";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes file(data, data + size);
  if (size > 1 && file[1] == 'P') MendChunkChecksums(file);
  DecodeImage(file);
  return 0;
}
