#include "post_boot/images/bmp.h"

#include <algorithm>

#include "support/byte_reader.h"

namespace {

constexpr size_t kInfoOffset = offsetof(BMP_HEADER, info_size);
constexpr size_t kColourTableEntrySize = 4;
constexpr size_t kColourSize = 3;
constexpr uint16_t kTrueColourBits = 8 * kColourSize;
constexpr uint16_t kSupportedDepths[] = {1, 4, 8, 24, 32};

size_t RowSize(size_t width, size_t bits_per_pixel) {
  return AlignUp(width * bits_per_pixel, 32) / 8;
}

uint32_t ColourAt(ConstByteSpan bytes, size_t offset) {
  return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16;
}

// False when a pixel names a colour that lies outside the file.
bool DecodeRow(ConstByteSpan source, size_t bits, ConstByteSpan colour_table,
               std::span<uint32_t> row) {
  for (size_t x = 0; x < row.size(); ++x) {
    const size_t bit = x * bits;
    if (bits >= kTrueColourBits) {
      row[x] = ColourAt(source, bit / 8);
      continue;
    }
    const size_t index = source[bit / 8] >> (8 - bits - bit % 8) & ((1 << bits) - 1);
    if (index >= colour_table.size() / kColourTableEntrySize) return false;
    row[x] = ColourAt(colour_table, index * kColourTableEntrySize);
  }
  return true;
}

}  // namespace

EFI_STATUS DecodeBmpImage(ConstByteSpan file, Image& image) {
  ByteReader in(file);
  const auto header = in.Read<BMP_HEADER>();
  const uint16_t bits = header.bits_per_pixel;
  if (header.signature != BMP_HEADER::kSignature || header.compression != 0 ||
      std::ranges::count(kSupportedDepths, bits) == 0) {
    return EFI_UNSUPPORTED;
  }

  in.Seek(std::max(sizeof(header), kInfoOffset + header.info_size));
  const ConstByteSpan colour_table = in.Rest();
  in.Seek(header.pixel_offset);
  const size_t row_size = RowSize(header.width, bits);
  if (!in.ok() || (row_size != 0 && in.remaining() / row_size < header.height)) {
    return EFI_UNSUPPORTED;
  }

  const EFI_STATUS status = image.Allocate(header.width, header.height);
  if (EFI_ERROR(status) || image.empty()) return status;
  for (size_t y = image.height(); y-- > 0;) {
    if (!DecodeRow(in.Bytes(row_size), bits, colour_table, image.row(y))) return EFI_UNSUPPORTED;
  }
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
