// The BMP and JPEG files of the POST logo.
#include "post_boot/images/bmp.h"
#include "post_boot/images/jpeg.h"
#include "tests/fuzz/fuzzer.h"

namespace {

// As the POST screen limits a logo on a screen no larger than this; a longer side is refused before
// anything is decoded, so decoding it here would only measure how slow the fuzzer is.
constexpr size_t kLongestLogoSide = 4096;

}  // namespace

std::vector<Bytes> MakeSeeds() { return ReadSamples("image_samples", {".bmp", ".jpg"}); }

void FuzzOne(ConstByteSpan input) {
  for (const auto decode : {DecodeBmpImage, DecodeJpegImage}) {
    Image logo;
    logo.LimitSides(kLongestLogoSide);
    if (EFI_ERROR(decode(input, logo)) || logo.empty()) continue;
    Image scaled;
    scaled.Allocate(12, 7);
    ScaleImageBilinear(logo, scaled);
  }
}
