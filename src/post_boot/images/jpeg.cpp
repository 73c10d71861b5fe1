#include "post_boot/images/jpeg.h"

#include <algorithm>
#include <optional>

#include "support/byte_reader.h"
#include "support/jpeg/baseline_jpeg.h"
#include "support/jpeg/markers.h"

namespace {

constexpr size_t kLengthFieldSize = sizeof(uint16_t);
constexpr size_t kThreeComponentScanHeaderSize = 10;
constexpr uint8_t kEndMarker[] = {JpegMarker::kPrefix, JpegMarker::kEndOfImage};

uint8_t ReadMarker(ByteReader& in) {
  if (in.U8() != JpegMarker::kPrefix) in.Fail();
  return in.U8();
}

ConstByteSpan ReadSegmentBody(ByteReader& in) {
  const size_t length = in.Be16();
  if (length < kLengthFieldSize) in.Fail();
  return in.Bytes(length - kLengthFieldSize);
}

// Application data, extensions, comments and stray restart markers.
bool IsIgnored(uint8_t marker) {
  return (marker >= JpegMarker::kFirstApplication && marker != JpegMarker::kPrefix) ||
         (marker >= JpegMarker::kFirstRestart && marker <= JpegMarker::kLastRestart);
}

// An Adobe segment: its name, a version and two words of flags, then the colour transform.
constexpr uint8_t kAdobeMark[] = {'A', 'd', 'o', 'b', 'e'};
constexpr size_t kAdobeTransformOffset = sizeof(kAdobeMark) + 3 * sizeof(uint16_t);
constexpr uint8_t kNoTransform = 0;
constexpr uint8_t kJfifMark[] = {'J', 'F', 'I', 'F', 0};

// Whether an Adobe segment says that the colours are red, green and blue, as they are.
bool IsAdobeRgb(ConstByteSpan body) {
  return StartsWith(body, kAdobeMark) && body.size() > kAdobeTransformOffset &&
         body[kAdobeTransformOffset] == kNoTransform;
}

bool ReachesEndOfImage(ConstByteSpan scan) {
  return std::search(scan.begin(), scan.end(), std::begin(kEndMarker), std::end(kEndMarker)) !=
         scan.end();
}

std::optional<JpegSegments> ParseJpegMarkers(ConstByteSpan file) {
  ByteReader in(file);
  if (ReadMarker(in) != JpegMarker::kStartOfImage) return std::nullopt;

  JpegSegments segments;
  bool jfif = false;  // a JFIF file holds Y, Cb and Cr, whatever other segments say
  bool adobe_rgb = false;
  for (;;) {
    const uint8_t marker = ReadMarker(in);
    const ConstByteSpan body = ReadSegmentBody(in);
    if (!in.ok()) return std::nullopt;

    switch (marker) {
      case JpegMarker::kBaselineFrame:
        segments.frame = body;
        break;
      case JpegMarker::kHuffmanTables:
        segments.huffman_tables.push_back(body);
        break;
      case JpegMarker::kQuantisationTables:
        segments.quantisation_tables.push_back(body);
        break;
      case JpegMarker::kRestartInterval:
        segments.restart_interval = ByteReader(body).Be16();
        break;
      case JpegMarker::kStartOfScan:
        segments.scan_header = body;
        segments.scan = in.Rest();
        segments.rgb = adobe_rgb && !jfif;
        if (body.size() != kThreeComponentScanHeaderSize) return std::nullopt;
        if (!ReachesEndOfImage(segments.scan)) return std::nullopt;
        return segments;
      case JpegMarker::kFirstApplication:
        jfif = jfif || StartsWith(body, kJfifMark);
        break;
      case JpegMarker::kAdobeApplication:
        adobe_rgb = IsAdobeRgb(body);
        break;
      default:
        if (!IsIgnored(marker)) return std::nullopt;
    }
  }
}

}  // namespace

EFI_STATUS DecodeJpegImage(ConstByteSpan file, Image& image) {
  const auto segments = ParseJpegMarkers(file);
  const auto jpeg = segments ? BaselineJpeg::FromSegments(*segments) : std::nullopt;
  if (!jpeg) return EFI_UNSUPPORTED;

  const EFI_STATUS status = image.Allocate(jpeg->width(), jpeg->height());
  if (EFI_ERROR(status)) return status;
  return jpeg->DecodeJpegScan(image.pixels(), image.width()) ? EFI_SUCCESS : EFI_UNSUPPORTED;
}
