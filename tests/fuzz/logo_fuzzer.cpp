// The BMP and JPEG files of the POST logo.
#include "post_boot/images/bmp.h"
#include "post_boot/images/jpeg.h"
#include "tests/fuzz/fuzzer.h"

std::vector<Bytes> MakeSeeds() { return ReadSamples("image_samples", {".bmp", ".jpg"}); }

void FuzzOne(ConstByteSpan input) {
  for (const auto decode : {DecodeBmpImage, DecodeJpegImage}) {
    Image logo;
    if (EFI_ERROR(decode(input, logo)) || logo.empty()) continue;
    Image scaled;
    scaled.Allocate(12, 7);
    ScaleImageBilinear(logo, scaled);
  }
}
