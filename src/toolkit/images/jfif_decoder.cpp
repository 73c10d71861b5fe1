#include "toolkit/images/jfif_decoder.h"

#include <algorithm>

#include "support/byte_reader.h"
#include "support/jpeg/baseline_jpeg.h"
#include "support/jpeg/markers.h"
#include "toolkit/images/image_decoder.h"

namespace {

constexpr uint8_t kJfifMark[] = {'J', 'F', 'I', 'F', 0};
constexpr size_t kLengthFieldSize = 2;

// Takes a segment off the front of `rest` and returns its body; nothing when it is cut short.
std::optional<ConstByteSpan> TakeSegment(ConstByteSpan& rest) {
  ByteReader in(rest);
  const size_t length = in.Be16();
  if (length < kLengthFieldSize) return std::nullopt;
  const ConstByteSpan body = in.Bytes(length - kLengthFieldSize);
  if (!in.ok()) return std::nullopt;
  rest = rest.subspan(in.position());
  return body;
}

bool HasJfifMark(ConstByteSpan segment) {
  return segment.size() >= kLengthFieldSize + sizeof(kJfifMark) &&
         std::equal(std::begin(kJfifMark), std::end(kJfifMark), &segment[kLengthFieldSize]);
}

// Application data (an Exif thumbnail is a whole JPEG of its own) and comments.
bool IsSkipped(uint8_t marker) {
  return (marker >= JpegMarker::kFirstApplication && marker <= JpegMarker::kLastApplication) ||
         marker == JpegMarker::kComment;
}

// Notes the segment at the front of `rest` when the decoder needs it, and then passes over it so
// that its bytes are not mistaken for markers. False when it is cut short, and for a second scan.
bool NoteSegment(uint8_t marker, ConstByteSpan& rest, JpegSegments& segments) {
  if (marker != JpegMarker::kBaselineFrame && marker != JpegMarker::kHuffmanTables &&
      marker != JpegMarker::kQuantisationTables && marker != JpegMarker::kStartOfScan &&
      !IsSkipped(marker)) {
    return true;
  }
  const auto body = TakeSegment(rest);
  if (!body) return false;
  if (marker == JpegMarker::kBaselineFrame) segments.frame = *body;
  if (marker == JpegMarker::kHuffmanTables) segments.huffman_tables.push_back(*body);
  if (marker == JpegMarker::kQuantisationTables) segments.quantisation_tables.push_back(*body);
  if (marker == JpegMarker::kStartOfScan) {
    if (!segments.scan.empty()) return false;
    segments.scan_header = *body;
    segments.scan = rest;
  }
  return true;
}

std::optional<BaselineJpeg> ParseJfifMarkers(ConstByteSpan rest) {
  JpegSegments segments;
  bool is_jfif = false;
  while (rest.size() >= 2) {
    const uint8_t marker = rest[1];
    if (rest[0] != JpegMarker::kPrefix || marker == JpegMarker::kPrefix) {
      rest = rest.subspan(1);
      continue;
    }
    rest = rest.subspan(2);
    if (marker == JpegMarker::kEndOfImage) {
      return is_jfif ? BaselineJpeg::FromSegments(segments) : std::nullopt;
    }
    if (marker == JpegMarker::kFirstApplication && HasJfifMark(rest)) is_jfif = true;
    if (marker == JpegMarker::kRestartInterval || !NoteSegment(marker, rest, segments)) break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<SkBitmap> DecodeJfifImage(ConstByteSpan file) {
  const auto jpeg = ParseJfifMarkers(file);
  if (!jpeg || std::max(jpeg->width(), jpeg->height()) > kLargestPictureSide) return std::nullopt;

  const auto info = SkImageInfo::MakeN32(jpeg->width(), jpeg->height(), kOpaque_SkAlphaType);
  SkBitmap bitmap;
  if (info.isEmpty() || !bitmap.tryAllocPixels(info)) return std::nullopt;

  const std::span pixels(bitmap.getAddr32(0, 0), size_t{jpeg->width()} * jpeg->height());
  std::fill(pixels.begin(), pixels.end(), 0);
  if (!jpeg->DecodeJpegScan(pixels, jpeg->width())) return std::nullopt;
  for (uint32_t& pixel : pixels) pixel |= SK_ColorBLACK;
  return bitmap;
}
