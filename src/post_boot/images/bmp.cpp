#include "post_boot/images/bmp.h"

#include <algorithm>
#include <optional>

#include "support/byte_reader.h"

namespace {

constexpr size_t kInfoOffset = offsetof(BMP_HEADER, info_size);
// OS/2 2.x ends its header after the depth; a shorter one has 16-bit sides.
constexpr uint32_t kShortestInfo = offsetof(BMP_HEADER, compression) - kInfoOffset;
constexpr size_t kColourCountField = 2;
constexpr size_t kColourTableEntrySize = 4;
constexpr size_t kColourSize = 3;
constexpr uint16_t kTrueColourBits = 8 * kColourSize;
constexpr uint16_t kLargestIndexedDepth = 8;
constexpr uint16_t kSupportedDepths[] = {1, 4, 8, 24, 32};

size_t RowSize(size_t width, size_t bits_per_pixel) {
  return AlignUp(width * bits_per_pixel, 32) / 8;
}

uint32_t ColourAt(ConstByteSpan bytes, size_t offset) {
  return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16;
}

// The header as far as the file has it; the fields that its information header lacks are zero.
BMP_HEADER ReadHeader(ConstByteSpan file) {
  BMP_HEADER header{};
  CopyInto(WritableBytesOf(header), file);
  const size_t present = kInfoOffset + std::min<size_t>(header.info_size, sizeof(header));
  if (present < sizeof(header)) {
    std::fill(WritableBytesOf(header).begin() + present, WritableBytesOf(header).end(), 0);
  }
  return header;
}

// The colours from the end of the information header up to the pixels. An explicit count must fit
// there; the full table that a depth implies is cut where the pixels start. Nothing for a pixel
// offset inside the headers, or inside the colours that the header counts.
std::optional<ConstByteSpan> FindColourTable(ConstByteSpan file, const BMP_HEADER& header) {
  const size_t start = kInfoOffset + size_t{header.info_size};
  if (header.pixel_offset < start || header.pixel_offset > file.size()) return std::nullopt;
  if (header.bits_per_pixel > kLargestIndexedDepth) return ConstByteSpan{};

  const size_t implied = size_t{1} << header.bits_per_pixel;
  const uint32_t counted = header.resolution_and_colour_counts[kColourCountField];
  const size_t space = header.pixel_offset - start;
  if (counted != 0 && std::min<size_t>(counted, implied) * kColourTableEntrySize > space) {
    return std::nullopt;
  }
  const size_t entries = counted != 0 ? std::min<size_t>(counted, implied) : implied;
  return file.subspan(start, std::min(entries * kColourTableEntrySize, space));
}

// A pixel that names a colour beyond the table is black.
void DecodeRow(ConstByteSpan source, size_t bits, ConstByteSpan colour_table,
               std::span<uint32_t> row) {
  for (size_t x = 0; x < row.size(); ++x) {
    const size_t bit = x * bits;
    if (bits >= kTrueColourBits) {
      row[x] = ColourAt(source, bit / 8);
      continue;
    }
    const size_t index = source[bit / 8] >> (8 - bits - bit % 8) & ((1 << bits) - 1);
    const bool listed = index < colour_table.size() / kColourTableEntrySize;
    row[x] = listed ? ColourAt(colour_table, index * kColourTableEntrySize) : 0;
  }
}

}  // namespace

EFI_STATUS DecodeBmpImage(ConstByteSpan file, Image& image) {
  const BMP_HEADER header = ReadHeader(file);
  const uint16_t bits = header.bits_per_pixel;
  if (file.size() < kInfoOffset + kShortestInfo || header.signature != BMP_HEADER::kSignature ||
      header.info_size < kShortestInfo || header.compression != 0 ||
      std::ranges::count(kSupportedDepths, bits) == 0 || header.width == 0 || header.height == 0) {
    return EFI_UNSUPPORTED;
  }
  const auto colour_table = FindColourTable(file, header);
  if (!colour_table) return EFI_UNSUPPORTED;

  ByteReader in(file);
  in.Seek(header.pixel_offset);
  const size_t row_size = RowSize(header.width, bits);
  if (!in.ok() || (row_size != 0 && in.remaining() / row_size < header.height)) {
    return EFI_UNSUPPORTED;
  }

  const EFI_STATUS status = image.Allocate(header.width, header.height);
  if (EFI_ERROR(status)) return status;
  for (size_t y = image.height(); y-- > 0;)
    DecodeRow(in.Bytes(row_size), bits, *colour_table, image.row(y));
  return EFI_SUCCESS;
}

size_t BmpFileSize(const Image& image) {
  return sizeof(BMP_HEADER) + RowSize(image.width(), kTrueColourBits) * image.height();
}

void EncodeBmpImage(const Image& image, ByteSpan file) {
  BMP_HEADER header{};
  header.signature = BMP_HEADER::kSignature;
  header.file_size = BmpFileSize(image);
  header.pixel_offset = sizeof(header);
  header.info_size = sizeof(header) - kInfoOffset;
  header.width = image.width();
  header.height = image.height();
  header.planes = 1;
  header.bits_per_pixel = kTrueColourBits;
  header.image_size = header.file_size - sizeof(header);
  file = file.subspan(CopyInto(file, BytesOf(header)));

  for (size_t y = image.height(); y-- > 0;) {
    ByteSpan rest = file;
    for (const uint32_t& pixel : image.row(y)) {
      rest = rest.subspan(CopyInto(rest, BytesOf(pixel).first(kColourSize)));
    }
    file = file.subspan(RowSize(image.width(), kTrueColourBits));
  }
}
