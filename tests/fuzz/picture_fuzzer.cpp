// The toolkit's JPEG, PNG and BMP files, one of which any drive can supply.
#include "support/byte_reader.h"
#include "tests/fuzz/fuzzer.h"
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

std::vector<Bytes> MakeSeeds() {
  return ReadSamples("image_samples", {".bmp", ".ico", ".jpg", ".png"});
}

void FuzzOne(ConstByteSpan input) {
  Bytes file = CopyBytes(input);
  if (file.size() > 1 && file[1] == 'P') MendChunkChecksums(file);
  DecodeImage(file);
}
