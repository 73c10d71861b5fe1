#include "toolkit/images/image_decoder.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "SkCodec.h"
#include "SkStream.h"
#include "platform/heap_places.h"
#include "support/byte_reader.h"
#include "toolkit/images/jfif_decoder.h"

namespace {

constexpr uint8_t kJpegSignature[] = {0xFF, 0xD8, 0xFF};
constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kBmpSignature[] = {'B', 'M'};
// A shorter information header has 16-bit dimensions.
constexpr uint32_t kShortestWideBmpHeader = 16;

std::optional<SkBitmap> DecodeWithSkia(std::span<const uint8_t> file) {
  const std::unique_ptr<SkCodec> codec(
      SkCodec::NewFromStream(new SkMemoryStream(file.data(), file.size())));
  if (!codec) return std::nullopt;

  const SkImageInfo& source = codec->getInfo();
  if (std::max(source.width(), source.height()) > kLargestPictureSide) return std::nullopt;

  const SkImageInfo info =
      source.makeColorType(kN32_SkColorType)
          .makeAlphaType(source.isOpaque() ? kOpaque_SkAlphaType : kPremul_SkAlphaType);
  SkBitmap bitmap;
  if (info.isEmpty() || !bitmap.tryAllocPixels(info)) return std::nullopt;
  if (codec->getPixels(info, bitmap.getPixels(), bitmap.rowBytes()) != SkCodec::kSuccess) {
    return std::nullopt;
  }
  return bitmap;
}

// Skia allocates by these fields as it reads the header, and halts when there is no such memory.
bool HasModestBmpHeader(std::span<const uint8_t> file) {
  ByteReader in(file.subspan(sizeof(kBmpSignature)));
  const uint32_t file_size = in.Le32();
  in.Skip(2 * sizeof(uint32_t));  // Reserved, and where the pixels start.
  const uint32_t header_size = in.Le32();
  const uint32_t width = header_size < kShortestWideBmpHeader ? in.Le16() : in.Le32();
  return in.ok() && file_size <= file.size() && header_size <= file.size() &&
         width <= kLargestPictureSide;
}

// The signature keeps foreign bytes away from the other formats that Skia knows.
std::optional<SkBitmap> DecodeBmp(std::span<const uint8_t> file) {
  if (!StartsWith(file, kBmpSignature) || !HasModestBmpHeader(file)) return std::nullopt;
  return DecodeWithSkia(file);
}

std::vector<ImageDecoderFactory>& Factories() {
  static auto* const factories = [] {
    const ScopedKeptHeap kept_heap;  // Made once, kept for good.
    return new std::vector<ImageDecoderFactory>;
  }();
  return *factories;
}

// One pixel of each square, from its middle, as the picture would look from further away. A side
// shorter than the square keeps one pixel.
SkBitmap Subsample(const SkBitmap& full, int sample_size) {
  const int step_x = std::min(sample_size, full.width());
  const int step_y = std::min(sample_size, full.height());
  SkBitmap sampled;
  if (!sampled.tryAllocPixels(full.info().makeWH(full.width() / step_x, full.height() / step_y))) {
    return full;
  }
  for (int y = 0; y < sampled.height(); ++y) {
    for (int x = 0; x < sampled.width(); ++x) {
      *sampled.getAddr32(x, y) = *full.getAddr32(step_x / 2 + x * step_x, step_y / 2 + y * step_y);
    }
  }
  return sampled;
}

}  // namespace

void RegisterImageDecoderFactory(ImageDecoderFactory factory) { Factories().push_back(factory); }

ImageDecoder CreateImageDecoder(std::span<const uint8_t> file) {
  for (const ImageDecoderFactory factory : Factories()) {
    if (const ImageDecoder decoder = factory(file)) return decoder;
  }
  if (StartsWith(file, kJpegSignature)) return DecodeJfifImage;
  return StartsWith(file, kPngSignature) ? DecodeWithSkia : DecodeBmp;
}

std::optional<SkBitmap> DecodeImage(std::span<const uint8_t> file, int sample_size) {
  std::optional<SkBitmap> bitmap = CreateImageDecoder(file)(file);
  if (!bitmap || sample_size <= 1) return bitmap;
  return Subsample(*bitmap, sample_size);
}
